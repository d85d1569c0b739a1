#pragma once
// Position, rotation and scale of a scene object relative to its parent, with ordered children.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Matrix4x4.h"
#include "engine/Quaternion.h"
#include "engine/Vector3.h"

namespace engine {

enum class Space { World, Self };

/// Told when a watched transform's world placement changes (the physics world watches the
/// objects of resting colliders, so that it files them again only when they move).
class TransformWatcher {
public:
    virtual void TransformMoved(Transform& t) = 0;

protected:
    ~TransformWatcher() = default;
};

class Transform final : public Component {
public:
    Vector3 LocalPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p) {
        localPosition_ = p;
        Changed();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q) {
        localRotation_ = q.Normalized();
        Changed();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 e) {
        localRotation_ = Quaternion::Euler(e);
        Changed();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 s) {
        localScale_ = s;
        Changed();
    }
    /// Grows whenever this transform's own local values are set (not its parents').
    uint32_t LocalVersion() const { return localVersion_; }

    Vector3 Position() const;
    void SetPosition(Vector3 p);
    Quaternion Rotation() const;
    void SetRotation(Quaternion q);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 e) { SetRotation(Quaternion::Euler(e)); }
    void SetPositionAndRotation(Vector3 p, Quaternion q) {
        SetPosition(p);
        SetRotation(q);
    }
    /// Product of the scales up the hierarchy (exact without rotated non-uniform scales).
    Vector3 LossyScale() const;

    Vector3 Forward() const { return Rotation() * Vector3::forward(); }
    Vector3 Right() const { return Rotation() * Vector3::right(); }
    Vector3 Up() const { return Rotation() * Vector3::up(); }

    Transform* Parent() const { return parent_; }
    /// Moves this object under `parent` (null: to the root of its scene). With worldPositionStays
    /// the world placement is kept, otherwise the local values are. Moving under an object of
    /// another scene moves this object (with its children) into that scene.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return children_; }
    /// Child by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& other) const;
    Transform& Root();
    void DetachChildren();

    /// Kept from one change to the next: reading it again costs nothing until this object or
    /// one of its parents moves.
    Matrix4x4 LocalToWorldMatrix() const;
    Matrix4x4 WorldToLocalMatrix() const { return LocalToWorldMatrix().Inverse(); }
    Vector3 TransformPoint(Vector3 p) const { return LocalToWorldMatrix().MultiplyPoint3x4(p); }
    Vector3 InverseTransformPoint(Vector3 p) const { return WorldToLocalMatrix().MultiplyPoint3x4(p); }
    Vector3 TransformDirection(Vector3 d) const { return Rotation() * d; }
    Vector3 InverseTransformDirection(Vector3 d) const { return Quaternion::Inverse(Rotation()) * d; }
    Vector3 TransformVector(Vector3 v) const { return LocalToWorldMatrix().MultiplyVector(v); }

    void Translate(Vector3 d, Space space = Space::Self);
    void Rotate(Vector3 euler, Space space = Space::Self);
    void Rotate(Vector3 axis, float degrees, Space space = Space::Self);
    /// Turns the position about the world point and the orientation by the same angle.
    void RotateAround(Vector3 point, Vector3 axis, float degrees);
    void LookAt(Vector3 worldPosition, Vector3 worldUp = Vector3::up());
    void LookAt(const Transform& target, Vector3 worldUp = Vector3::up()) { LookAt(target.Position(), worldUp); }

    /// The watcher is told when the world placement of this transform changes after it was last
    /// read; each Watch is matched by an Unwatch.
    void Watch(TransformWatcher& w);
    void Unwatch();
    /// The watcher has handled the last move it was told of; until then it is not told again.
    void MoveSeen() { moveTold_ = false; }
    /// A second watcher of its own for what draws the object (the renderers are filed by where
    /// they are), told in the same way as the first; each WatchDrawing is matched by an
    /// UnwatchDrawing.
    void WatchDrawing(TransformWatcher& w);
    void UnwatchDrawing();
    void DrawingMoveSeen() { drawingTold_ = false; }

private:
    friend class GameObject;
    friend class Runtime;
    Transform() = default;
    void Unlink();
    static void SetSceneOfTree(Transform& t, class Scene* s);
    // The local values changed: this and every descendant must compute its world values again.
    void Changed() {
        ++localVersion_;
        MarkWorldDirty();
    }
    void MarkWorldDirty();
    void ForceWorldDirty();
    void TellWatchers();

    enum : uint8_t { kMatrixDirty = 1, kRotationDirty = 2, kAllDirty = 3 };
    // A dirty transform's descendants are all dirty as well, so marking stops where it finds one.
    mutable uint8_t dirty_ = kAllDirty;
    bool moveTold_ = false;
    bool drawingTold_ = false;
    uint16_t watchCount_ = 0;
    uint16_t drawingWatchCount_ = 0;
    uint32_t localVersion_ = 0;
    mutable Matrix4x4 world_;
    mutable Quaternion worldRotation_;
    TransformWatcher* watcher_ = nullptr;
    TransformWatcher* drawingWatcher_ = nullptr;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
