// Scene and template files through the component registry: a template as the game loads it by
// name (checked by a trial copy), a scene compiled and built without running its components. Bad
// files are refused with a LoadError; a file that loads builds the same objects twice.
#include "FuzzSupport.h"
#include "engine/Blueprint.h"
#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Runtime.h"
#include "engine/TypeRegistry.h"

namespace {

// The names of the objects a build made, depth first.
void Names(engine::Transform& t, std::vector<std::string>& out) {
    out.push_back(t.gameObject().Name());
    for (engine::Transform* c : t.Children()) Names(*c, out);
}

std::vector<std::string> BuildAndCount(engine::Runtime& rt, const engine::Blueprint& bp) {
    std::vector<std::string> names;
    auto made = bp.Build(rt, rt.LimboScene(), nullptr, false);
    for (engine::GameObject* go : made) Names(go->transform(), names);
    for (engine::GameObject* go : made) rt.DestroyImmediate(*go);
    return names;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::Setup({"Fuzz"});
    static engine::Runtime runtime;
    fuzz::WriteResource("Fuzz/input.json", data, size);
    engine::Resources::ClearCache();
    try {
        const engine::Json doc = engine::ParseJsonText(
            std::string_view(reinterpret_cast<const char*>(data), size), "Fuzz/input");
        if (engine::FileType(doc) == "Scene") {
            auto bp = engine::Blueprint::Compile(doc, "Fuzz/input", false);
            const auto first = BuildAndCount(runtime, *bp);
            fuzz::Check(BuildAndCount(runtime, *bp) == first, "a scene builds the same objects every time");
        } else {
            const auto* t = engine::Resources::Load<engine::Template>("Fuzz/input");
            fuzz::Check(t != nullptr, "a template file that is there loads or is refused");
            const auto first = BuildAndCount(runtime, t->GetBlueprint());
            fuzz::Check(!first.empty(), "a template makes a copy");
            fuzz::Check(BuildAndCount(runtime, t->GetBlueprint()) == first, "a template builds the same copy every time");
        }
    } catch (const engine::LoadError&) {
    }
    fuzz::ForgetLog();
    return 0;
}
