#pragma once
// The everyday engine calls of game code: copying templates, destroying objects, finding the
// first active component of a type, keeping an object across scene loads.
#include "engine/Blueprint.h"
#include "engine/Runtime.h"

namespace engine {

inline GameObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false) {
    return Runtime::Current().Instantiate(t, parent, worldPositionStays);
}
inline GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr) {
    return Runtime::Current().Instantiate(t, position, rotation, parent);
}
/// A copy of the template and its root's component of type T (null if the root has none).
template <class T>
T* Instantiate(const Template& t, Transform* parent = nullptr) {
    return Instantiate(t, parent)->template GetComponent<T>();
}
inline void Destroy(GameObject& go, float delay = 0) { Runtime::Current().Destroy(go, delay); }
inline void Destroy(Component& c, float delay = 0) { Runtime::Current().Destroy(c, delay); }
inline void Destroy(GameObject* go, float delay = 0) {
    if (go) Destroy(*go, delay);
}
inline void DestroyImmediate(GameObject& go) { Runtime::Current().DestroyImmediate(go); }
inline void DontDestroyOnLoad(GameObject& go) { Runtime::Current().DontDestroyOnLoad(go); }
template <class T>
T* FindObjectOfType() {
    return Runtime::Current().FindObjectOfType<T>();
}

}  // namespace engine
