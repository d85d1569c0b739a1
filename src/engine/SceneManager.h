/*
 * Forwards scene calls to whichever Runtime is current at the moment of the call and keeps no
 * state of its own. Loading without a mode uses LoadSceneMode::Single, and the scene pointers
 * handed out come straight from the Runtime.
 */
#pragma once
// Loading and unloading scenes by name ("Scenes/<name>" in the resources).
#include <memory>
#include <string>

#include "engine/Runtime.h"

namespace engine {

struct SceneManager {
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        return Runtime::Current().LoadSceneAsync(name, mode);
    }
    static void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single) {
        Runtime::Current().LoadScene(name, mode);
    }
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name) {
        return Runtime::Current().UnloadSceneAsync(name);
    }
    static Scene* GetActiveScene() { return Runtime::Current().ActiveScene(); }
    static void SetActiveScene(Scene* s) { Runtime::Current().SetActiveScene(s); }
    static Scene* GetSceneByName(const std::string& name) { return Runtime::Current().GetSceneByName(name); }
    // Counts whatever the Runtime lists in Scenes(), narrowed from size_t to int.
    static int sceneCount() { return static_cast<int>(Runtime::Current().Scenes().size()); }
};

}  // namespace engine
