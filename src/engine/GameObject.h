#pragma once
// A scene object: a name, a tag, a layer, an active flag, a transform and components.
// Objects are owned by the runtime and belong to one scene; code keeps engine::Ref handles.
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/ComponentCast.h"
#include "engine/HideFlags.h"
#include "engine/Transform.h"

namespace engine {

class Scene;
class TypeInfo;

class GameObject final : public Object {
public:
    /// A new empty object at the root of the active scene (or under `parent`, keeping local zero).
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    HideFlags GetHideFlags() const { return hideFlags_; }
    void SetHideFlags(HideFlags f) { hideFlags_ = f; }

    bool ActiveSelf() const { return activeSelf_; }
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    /// Deactivating calls OnDisable at once on every enabled behaviour of this object and of its
    /// active descendants (and ends their routines); activating calls Awake (the first time) and
    /// OnEnable.
    void SetActive(bool value);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene* GetScene() const { return scene_; }

    template <class T>
    T* GetComponent() const {
        if constexpr (std::is_same_v<T, Transform>) {
            return const_cast<Transform*>(&transform_);
        } else {
            for (const auto& c : components_)
                if (!c->destroyRequested_)
                    if (auto* t = detail::ComponentAs<T>(c.get())) return t;
            return nullptr;
        }
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components_)
            if (auto* t = detail::ComponentAs<T>(c.get())) out.push_back(t);
    }
    /// This object first, then its descendants depth-first; inactive ones only when asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (Transform* child : transform_.Children())
            if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        GetComponents(out);
        for (Transform* child : transform_.Children())
            child->gameObject().GetComponentsInChildren(out, includeInactive);
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = &transform_; t; t = t->Parent())
            if (T* c = t->gameObject().GetComponent<T>()) return c;
        return nullptr;
    }

    /// Adds a component. On an active object its Awake and OnEnable run before this returns;
    /// its Start runs on the next frame.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T> && !std::is_same_v<T, Transform>);
        auto owned = std::unique_ptr<T>(new T(std::forward<Args>(args)...));
        T* raw = owned.get();
        detail::NoteTurns(*raw);
        Attach(std::move(owned), true);
        return raw;
    }
    /// Adds a default-made component; with runLifecycle false its Awake waits for ActivateTree.
    template <class T>
    T* AddComponentOfType(bool runLifecycle) {
        auto owned = std::unique_ptr<T>(new T());
        T* raw = owned.get();
        detail::NoteTurns(*raw);
        Attach(std::move(owned), runLifecycle);
        return raw;
    }
    /// Adds a component by its registered type (scene and template files).
    Component* AddComponent(const TypeInfo& type, bool runLifecycle = true);

    const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }

    ~GameObject() override;

private:
    friend class Runtime;
    friend class Transform;
    friend class Scene;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> c, bool runLifecycle);

    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroyRequested_ = false;
    HideFlags hideFlags_ = HideFlags::None;
    Scene* scene_ = nullptr;
    size_t storeIndex_ = 0;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
};

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
