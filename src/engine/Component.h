#pragma once
// Components are attached to a GameObject and owned by it. Behaviours receive the lifecycle calls.
#include <string>
#include <string_view>

#include "engine/Object.h"

namespace engine {

class GameObject;
class Transform;
class Collider;

class Component : public Object {
public:
    GameObject& gameObject() const { return *owner_; }
    Transform& transform() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    /// Set on behaviours and colliders; always true for the rest.
    virtual bool Enabled() const { return true; }

    /// The number of this component's own (most derived) type; see ComponentCast.h.
    int TypeId() const { return typeId_; }

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* owner_ = nullptr;
    bool destroyRequested_ = false;
    int typeId_ = 0;
};

}  // namespace engine
