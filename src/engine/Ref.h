#pragma once
// A handle to a scene object or component that knows when its target is gone:
//   if (auto* ads = adsRef.get()) ads->ShowInterstitial();
// Destruction is deferred to the end of the frame, so a handle stays valid for the rest of the
// frame in which Destroy was called.
#include <cstddef>
#include <stdexcept>
#include <type_traits>

#include "engine/Object.h"

namespace engine {

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    Ref(T& p) { Reset(&p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }

    T* get() const { return ptr_ && Object::HandleAlive(slot_, gen_) ? ptr_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    /// The same target seen as another type; absent if it is not one.
    template <class U>
    Ref<U> As() const {
        return Ref<U>(dynamic_cast<U*>(get()));
    }
    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            slot_ = static_cast<const Object*>(p)->HandleSlot();
            gen_ = static_cast<const Object*>(p)->HandleGeneration();
        } else {
            slot_ = gen_ = 0;
        }
    }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(std::nullptr_t) const { return get() == nullptr; }
    bool operator==(const T* p) const { return get() == p; }

private:
    T* Checked() const {
        T* p = get();
        if (!p) throw std::logic_error("engine::Ref: the object has been destroyed or was never set");
        return p;
    }
    T* ptr_ = nullptr;
    uint32_t slot_ = 0;
    uint32_t gen_ = 0;
};

}  // namespace engine
