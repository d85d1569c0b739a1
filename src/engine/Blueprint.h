#pragma once
// The compiled form of a scene or template file: object nodes with their components and the field
// values to set. Compiling checks every component type, field name, layer and nested template;
// building makes the objects, then sets the fields (object paths resolve inside the new copy),
// then runs Awake and OnEnable.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/TypeRegistry.h"

namespace engine {

class Runtime;
class Scene;
class Template;

class Blueprint {
public:
    struct ComponentSpec {
        const TypeInfo* type = nullptr;
        Json fields;  // field name -> value
        std::optional<bool> enabled;
    };
    struct Node {
        std::string name;
        std::string path;  // for messages
        std::optional<std::string> tag;
        std::optional<int> layer;
        std::optional<bool> active;
        std::optional<Vector3> position;
        std::optional<Vector3> rotation;  // Euler degrees
        std::optional<Vector3> scale;
        const Template* templ = nullptr;  // this node is a copy of a template
        std::vector<ComponentSpec> components;
        std::vector<Node> children;
    };

    /// Reads the "root" (templates) or "objects" (scenes) of a file; throws LoadError.
    static std::shared_ptr<Blueprint> Compile(const Json& doc, const std::string& file, bool isTemplate);

    const std::string& File() const { return file_; }
    const std::vector<Node>& Roots() const { return roots_; }
    const Json& Settings() const { return settings_; }
    bool IsTemplate() const { return isTemplate_; }

    /// Makes the objects in `scene` (under `parent` when given). Throws LoadError on a bad
    /// reference, after destroying what it made.
    std::vector<GameObject*> Build(Runtime& rt, Scene* scene, Transform* parent, bool runLifecycle) const;

private:
    struct Pending {
        Component* component;
        const ComponentSpec* described;
        const Node* node;
    };
    GameObject* MakeNode(Runtime& rt, const Node& n, Scene* scene, Transform* parent, std::vector<Pending>& pending) const;
    static Node CompileNode(const Json& j, const std::string& file, const std::string& parentPath, bool isTemplateRoot);

    std::string file_;
    bool isTemplate_ = false;
    std::vector<Node> roots_;
    Json settings_;
    // What the file writes inline (models, materials) is made at its first copy and shared.
    mutable InlineAssets inlineAssets_;
};

/// A scene-object hierarchy that Instantiate copies. Its name is its root object's name.
class Template : public Asset {
    ENGINE_TYPE(Template);

public:
    const Blueprint& GetBlueprint() const { return *blueprint_; }
    const std::string& RootName() const { return blueprint_->Roots().front().name; }
    void SetBlueprint(std::shared_ptr<const Blueprint> b) { blueprint_ = std::move(b); }

private:
    std::shared_ptr<const Blueprint> blueprint_;
};

}  // namespace engine
