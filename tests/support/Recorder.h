/*
 * Records the order of lifecycle calls across objects: each override passes its name to Note,
 * which appends to one journal shared by all recorders. Tests read it through Journal or empty it
 * with Take.
 */
#pragma once
// A behaviour that writes every lifecycle call it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/Engine.h"

namespace testing_support {

class Recorder : public engine::Behaviour {
    ENGINE_TYPE(Recorder);

public:
    Recorder() = default;
    explicit Recorder(std::string l) : label(std::move(l)) {}

    static std::vector<std::string>& Journal() {
        static std::vector<std::string> j;
        return j;
    }
    /// The journal entries that start with `prefix`, then cleared.
    static std::vector<std::string> Take() {
        // Copied before clearing, so the next call returns just what was noted since.
        auto j = Journal();
        Journal().clear();
        return j;
    }

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override {
        // Counted even when logUpdates is off, which keeps frames out of the journal.
        ++updates;
        if (logUpdates) Note("Update");
    }
    void LateUpdate() override {
        if (logUpdates) Note("LateUpdate");
    }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::string label = "R";
    bool logUpdates = true;
    int updates = 0;
    engine::Ref<Recorder> other;
    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> object;

private:
    // Entries read label, colon, call, such as "R:Awake" for the default label.
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

}  // namespace testing_support
