// The animation controllers of the rider's characters ("Animation/Controllers/"). Every
// character has the same machine: an idle with two variants that the rider picks by the integer
// "Idle" (each variant hands back to idle through the ResetIdle hook), a jump when a cube is
// picked, a fall after an obstacle, a winning loop, and three deaths chosen by "DeadRandom".
#include <nlohmann/json.hpp>
#include <string>

#include "assetgen/Families.h"

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// Optional keys are written only when asked for, so a plain state such as Jump carries just its
// name and length.
Json State(const std::string& name, double length, bool loop, bool resetIdle = false) {
    Json s = {{"name", name}, {"length", length}};
    if (loop) s["loop"] = true;
    if (resetIdle) s["behaviours"] = Json::array({"ResetIdle"});
    return s;
}

// Conditions are expected as a JSON array even when there is one, so callers wrap them in
// Json::array.
Json When(const std::string& from, const std::string& to, Json conditions) {
    return {{"from", from}, {"to", to}, {"conditions", std::move(conditions)}};
}

Json Trigger(const std::string& param) { return {{"param", param}, {"mode", "trigger"}}; }

Json Equals(const std::string& param, int value) { return {{"param", param}, {"mode", "equals"}, {"value", value}}; }

// Carries an exit time in place of conditions, so no parameter has to be set for the state to be
// left.
Json AtEnd(const std::string& from, const std::string& to) {
    return {{"from", from}, {"to", to}, {"hasExitTime", true}, {"exitTime", 1}};
}

// Parameters, states and transitions refer to each other by plain strings that nothing here
// checks, so a rename must be made in each list.
Json Controller() {
    Json parameters = Json::array();
    for (const char* trigger : {"Win", "Falling", "Jump", "Dead"})
        parameters.push_back({{"name", trigger}, {"type", "trigger"}});
    // The default of -1 matches neither variant, which test for 0 and 1, so plain Idle holds until
    // the parameter is set.
    parameters.push_back({{"name", "Idle"}, {"type", "int"}, {"default", -1}});
    parameters.push_back({{"name", "DeadRandom"}, {"type", "int"}, {"default", 0}});

    Json states = Json::array({State("Idle", 2, true), State("Idle_Look", 2, false, true),
                               State("Idle_Stretch", 2.4, false, true), State("Jump", 0.45, false),
                               State("Falling", 0.6, false), State("Win", 1.2, true), State("Dead_Back", 1, false),
                               State("Dead_Front", 1, false), State("Dead_Spin", 1.2, false)});

    Json transitions = Json::array({When("Any", "Win", Json::array({Trigger("Win")}))});
    const char* deaths[] = {"Dead_Back", "Dead_Front", "Dead_Spin"};
    // The index is also the DeadRandom value tested: 0 gives Dead_Back, 1 Dead_Front, 2 Dead_Spin.
    // Reordering the names changes which number picks which death.
    for (int i = 0; i < 3; ++i)
        transitions.push_back(When("Any", deaths[i], Json::array({Trigger("Dead"), Equals("DeadRandom", i)})));
    transitions.push_back(When("Any", "Falling", Json::array({Trigger("Falling")})));
    transitions.push_back(AtEnd("Falling", "Idle"));
    // Jump is entered from the three idle states and not from Any, so no transition leads to it
    // from a fall, a win or a death.
    for (const char* idle : {"Idle", "Idle_Look", "Idle_Stretch"})
        transitions.push_back(When(idle, "Jump", Json::array({Trigger("Jump")})));
    transitions.push_back(AtEnd("Jump", "Idle"));
    transitions.push_back(When("Idle", "Idle_Look", Json::array({Equals("Idle", 0)})));
    transitions.push_back(When("Idle", "Idle_Stretch", Json::array({Equals("Idle", 1)})));
    transitions.push_back(AtEnd("Idle_Look", "Idle"));
    transitions.push_back(AtEnd("Idle_Stretch", "Idle"));

    Json layer = {{"name", "Base Layer"}, {"defaultState", "Idle"}, {"states", states}, {"transitions", transitions}};
    return {{"type", "AnimatorController"}, {"parameters", parameters}, {"layers", Json::array({layer})}};
}

}  // namespace

// The controller is serialised once and the same text stored under each character's name, so a
// change to the machine reaches them all.
void MakeCharacterControllers(AssetSet& out) {
    std::string text = Controller().dump(2) + "\n";
    for (const char* character : {"Character_Runner", "Character_Robot", "Character_Ninja", "Character_Astronaut",
                                  "Character_Frog", "Character_Duck", "Character_Bear", "Character_Penguin"})
        out.AddText(std::string("Animation/Controllers/") + character + ".json", text);
}

}  // namespace assetgen
