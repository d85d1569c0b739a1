// Animator controllers ("type": "AnimatorController"): parameters, layers, states, transitions
// and their conditions. A controller that loads resolves every transition to states it has.
#include <cmath>

#include "FuzzSupport.h"
#include "engine/Resources.h"
#include "engine/anim/AnimatorController.h"

// Runs many times in one process, with the same file rewritten for each input. A null result or a
// LoadError counts as a proper refusal; any other exception escapes and ends the run.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({"Fuzz"});
    fuzz::WriteResource("Fuzz/input.json", data, size);
    // Without this, Load would return the controller of an earlier input, since the path never
    // changes.
    engine::Resources::ClearCache();
    try {
        if (const auto* c = engine::Resources::Load<engine::AnimatorController>("Fuzz/input")) {
            for (const auto& p : c->parameters) fuzz::Check(std::isfinite(p.defaultValue), "parameter defaults are finite");
            // Inside the try as well, so a LoadError raised while resolving is also a refusal.
            const auto& graph = c->Resolved();
            fuzz::Check(graph.layers.size() == c->layers.size(), "every layer is resolved");
            for (const auto& layer : graph.layers) {
                const auto states = static_cast<int>(layer.states.size());
                // A layer without states fails too, as no index is both at least 0 and below 0.
                fuzz::Check(layer.defaultState >= 0 && layer.defaultState < states, "a layer starts in a state it has");
                // Only the source may be -1, which is no state index. With three states, from may
                // be -1 to 2 and to must be 0 to 2.
                for (const auto& t : layer.transitions)
                    fuzz::Check(t.to >= 0 && t.to < states && t.from >= -1 && t.from < states,
                                "every transition joins states of its layer");
            }
        }
    } catch (const engine::LoadError&) {
    }
    fuzz::ForgetLog();
    return 0;
}
