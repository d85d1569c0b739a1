#pragma once
// Project-wide settings read from the resource "ProjectSettings": the first scene, the package
// identifier, the project's layer names and the physics step.
#include <string>

namespace engine {

struct ProjectSettings {
    std::string firstScene = "Loading";
    std::string packageIdentifier = "com.tessaly.pendlow";
    float fixedDeltaTime = 0.02f;

    /// Reads the resource and applies layer names and the identifier; throws LoadError when the
    /// file exists but is malformed. A missing file leaves the defaults.
    static ProjectSettings Load();
};

}  // namespace engine
