/*
 * Creates scene objects, attaches components to them and decides when lifecycle callbacks run.
 * Attach wires and registers a component, then may run Awake and OnEnable and queue Start;
 * SetEnabled later switches a behaviour on or off. Both share awoken_ and enableCalled_, which
 * keep OnEnable and OnDisable paired. Coroutines and delayed calls are handed to the current
 * Runtime with the behaviour as their owner.
 */
#include "engine/GameObject.h"

#include "engine/Debug.h"
#include "engine/Runtime.h"
#include "engine/TypeRegistry.h"

namespace engine {

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    transform_.owner_ = this;
    transform_.typeId_ = detail::ComponentTypeIdOf<Transform>();
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Runtime& rt = Runtime::Current();
    GameObject* go = rt.CreateObject(std::move(name), parent ? parent->gameObject().GetScene() : nullptr);
    if (parent) go->transform().SetParent(parent, false);
    return go;
}

void GameObject::SetActive(bool value) {
    if (activeSelf_ == value) return;
    activeSelf_ = value;
    const Transform* p = transform_.Parent();
    // An active flag under an inactive parent is only recorded: the state stays false, equals
    // activeInHierarchy_, and no callbacks run until the parent becomes active.
    bool state = value && (!p || p->gameObject().activeInHierarchy_);
    if (state != activeInHierarchy_) Runtime::Current().SetHierarchyActive(*this, state);
}

void GameObject::Attach(std::unique_ptr<Component> c, bool runLifecycle) {
    Component* raw = c.get();
    raw->owner_ = this;
    // typeid on the dereferenced pointer yields the dynamic type, so a component held as a
    // Component still gets the id of its own class.
    raw->typeId_ = detail::ComponentTypeId(std::type_index(typeid(*raw)));
    components_.push_back(std::move(c));
    Runtime& rt = Runtime::Current();
    rt.RegisterComponent(*raw);
    auto* b = dynamic_cast<Behaviour*>(raw);
    if (!b || !runLifecycle || rt.Building() || !activeInHierarchy_) return;
    // Awake and OnEnable may destroy this behaviour, so the handle is tested before each later use
    // of b.
    Ref<Behaviour> alive(b);
    b->awoken_ = true;
    b->Awake();
    // With awoken_ set first, Awake itself can switch the behaviour off and on again and so run
    // OnEnable; enableCalled_ prevents a second call here.
    if (alive && b->enabled_ && !b->enableCalled_ && activeInHierarchy_) {
        b->enableCalled_ = true;
        b->OnEnable();
    }
    if (alive) rt.QueueStart(*b);
}

Component* GameObject::AddComponent(const TypeInfo& type, bool runLifecycle) {
    if (type.kind != TypeInfo::Kind::Component || !type.addTo) return nullptr;
    return type.addTo(*this, runLifecycle);
}

// Component and Behaviour -----------------------------------------------------------------------

Transform& Component::transform() const { return owner_->transform(); }
const std::string& Component::Tag() const { return owner_->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return owner_->CompareTag(tag); }

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    Runtime* rt = Runtime::TryCurrent();
    GameObject& go = gameObject();
    // In these states only the flag changes; a behaviour that has not had Awake must not get
    // OnEnable first.
    if (!rt || rt->Building() || !go.ActiveInHierarchy() || !awoken_) return;
    if (value && !enableCalled_) {
        enableCalled_ = true;
        OnEnable();
        rt->QueueStart(*this);
    } else if (!value && enableCalled_) {
        enableCalled_ = false;
        OnDisable();
    }
}

bool Behaviour::IsActiveAndEnabled() const { return enabled_ && gameObject().ActiveInHierarchy(); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) { return Runtime::Current().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopCoroutine(RoutineHandle handle) { Runtime::Current().StopRoutine(handle); }
void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(*this); }
InvokeHandle Behaviour::Invoke(std::function<void()> fn, float seconds) {
    return Runtime::Current().Invoke(*this, std::move(fn), seconds);
}
void Behaviour::CancelInvoke(InvokeHandle handle) { Runtime::Current().CancelInvoke(handle); }
void Behaviour::CancelInvoke() { Runtime::Current().CancelInvokesOf(*this); }

}  // namespace engine
