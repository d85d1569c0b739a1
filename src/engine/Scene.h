#pragma once
// A loaded scene: its root objects in order and its render settings.
#include <string>
#include <vector>

#include "engine/Color.h"

namespace engine {

class GameObject;
class Material;

/// Sky and fog of a scene; the renderer reads those of the active scene.
struct RenderSettings {
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1};
    float fogStart = 40.0f;
    float fogEnd = 160.0f;
    const Material* skybox = nullptr;
    Color ambientLight{0.4f, 0.4f, 0.45f, 1};
};

class Scene {
public:
    const std::string& Name() const { return name_; }
    int Handle() const { return handle_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    RenderSettings& Settings() { return settings_; }
    const RenderSettings& Settings() const { return settings_; }

private:
    friend class Runtime;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = true;
    bool unloading_ = false;
    bool persistent_ = false;  // the scene of the objects that survive scene loads
    std::vector<GameObject*> roots_;
    RenderSettings settings_;
};

}  // namespace engine
