/*
 * Computes world placement from local values on demand and keeps the parent links, sibling order
 * and scene membership of objects consistent. Setters store local values and call Changed, which
 * marks the subtree dirty; the next read of the matrix or rotation climbs to the nearest clean
 * ancestor and caches the results on the way back. Watchers hear of a move once, then not again
 * until they acknowledge it. An object stands either in its parent's child list or in its scene's
 * root list, and SetParent moves it between them.
 */
#include "engine/Transform.h"

#include <algorithm>

#include "engine/Debug.h"
#include "engine/GameObject.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace engine {

// Reading also cleans the matrices of the ancestors, so a transform with a clean matrix never has
// a parent with a dirty one. Only the matrix bit is cleared, as the rotation is cached separately.
Matrix4x4 Transform::LocalToWorldMatrix() const {
    if (dirty_ & kMatrixDirty) {
        Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
        world_ = parent_ ? parent_->LocalToWorldMatrix() * local : local;
        dirty_ &= static_cast<uint8_t>(~kMatrixDirty);
    }
    return world_;
}

void Transform::MarkWorldDirty() {
    // With both bits set the whole subtree is already dirty, so repeated moves without a read in
    // between stop here.
    if (dirty_ == kAllDirty) return;
    // Only a matrix read since the last change counts as placed. Reading Position or Rotation
    // leaves this object's matrix bit set, so it does not make the next move reported.
    const bool placed = !(dirty_ & kMatrixDirty);
    dirty_ = kAllDirty;
    if (placed) TellWatchers();
    for (Transform* c : children_) c->MarkWorldDirty();
}

// Visits the whole subtree without the early stop of MarkWorldDirty. A clean child left under a
// dirty new parent would be passed over by later changes of that parent and keep an old placement.
void Transform::ForceWorldDirty() {
    dirty_ = kAllDirty;
    TellWatchers();
    for (Transform* c : children_) c->ForceWorldDirty();
}

// Each watcher hears of a move once, until it says it has seen it.
void Transform::TellWatchers() {
    if (watcher_ && !moveTold_) {
        // Set before the call, so that a watcher may call MoveSeen from within TransformMoved and
        // still hear of the next move.
        moveTold_ = true;
        watcher_->TransformMoved(*this);
    }
    if (drawingWatcher_ && !drawingTold_) {
        drawingTold_ = true;
        drawingWatcher_->TransformMoved(*this);
    }
}

void Transform::Watch(TransformWatcher& w) {
    // There is one pointer for all counted watches: a later Watch with another watcher takes its
    // place, and it is cleared when the count returns to zero. The watcher must outlive its
    // watches.
    watcher_ = &w;
    ++watchCount_;
}

void Transform::Unwatch() {
    if (watchCount_ > 0 && --watchCount_ == 0) watcher_ = nullptr;
}

void Transform::WatchDrawing(TransformWatcher& w) {
    drawingWatcher_ = &w;
    ++drawingWatchCount_;
}

void Transform::UnwatchDrawing() {
    if (drawingWatchCount_ > 0 && --drawingWatchCount_ == 0) {
        drawingWatcher_ = nullptr;
        // Lets the next drawing watcher hear of its first move even if the last one never
        // acknowledged its own.
        drawingTold_ = false;
    }
}

Vector3 Transform::Position() const {
    // The local position is given in the parent's space, so this object's own rotation and scale
    // play no part.
    return parent_ ? parent_->LocalToWorldMatrix().MultiplyPoint3x4(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    localPosition_ = parent_ ? parent_->WorldToLocalMatrix().MultiplyPoint3x4(p) : p;
    Changed();
}

Quaternion Transform::Rotation() const {
    if (dirty_ & kRotationDirty) {
        worldRotation_ = parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
        dirty_ &= static_cast<uint8_t>(~kRotationDirty);
    }
    return worldRotation_;
}

void Transform::SetRotation(Quaternion q) {
    // World rotation is parent * local, so the local one is the parent's inverse times q.
    localRotation_ = parent_ ? (Quaternion::Inverse(parent_->Rotation()) * q).Normalized() : q.Normalized();
    Changed();
}

Vector3 Transform::LossyScale() const {
    Vector3 s = localScale_;
    for (const Transform* p = parent_; p; p = p->parent_) s = Vector3::Scale(s, p->localScale_);
    return s;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= ChildCount()) return nullptr;
    return children_[static_cast<size_t>(index)];
}

Transform* Transform::Find(std::string_view path) const {
    // Takes one name per step: "arm/hand" looks for "arm" among the children, then for "hand"
    // among that child's. The first child of a matching name is followed without going back, so a
    // later sibling of the same name is not tried. An empty path looks for a child with an empty
    // name.
    const Transform* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view part = path.substr(start, end - start);
        const Transform* next = nullptr;
        for (Transform* c : cur->children_)
            if (c->gameObject().Name() == part) {
                next = c;
                break;
            }
        cur = next;
        if (end == path.size()) break;
        start = end + 1;
    }
    return const_cast<Transform*>(cur);
}

// Leaves scene_ and the dirty bits alone; SetParent puts them right afterwards.
void Transform::Unlink() {
    GameObject& go = gameObject();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
        parent_ = nullptr;
    } else if (go.scene_) {
        auto& roots = go.scene_->roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // A cycle would keep the walks up and down the hierarchy from ever ending.
    if (parent && (parent == this || parent->IsChildOf(*this))) {
        Debug::LogError("SetParent: an object cannot become a child of itself or of its own descendant");
        return;
    }
    // World values must be read before Unlink, while the old parent still counts.
    Vector3 pos = Position();
    Quaternion rot = Rotation();
    Vector3 scale = LossyScale();
    GameObject& go = gameObject();
    Unlink();
    parent_ = parent;
    Scene* scene = go.scene_;
    if (parent) {
        parent->children_.push_back(this);
        scene = parent->gameObject().scene_;
    }
    // Without a parent the object stays in its scene and joins the end of the root list; under one
    // it takes over the parent's scene, children included.
    if (scene != go.scene_) SetSceneOfTree(*this, scene);
    if (!parent && go.scene_) go.scene_->roots_.push_back(&go);
    // Under a new parent every world value is computed again, and watchers are told even if
    // nothing read this object since its last change.
    ForceWorldDirty();
    if (worldPositionStays) {
        SetPosition(pos);
        SetRotation(rot);
        // The world scale is divided by the parent's: 6 under a parent of scale 2 gives a local 3.
        // An axis where the parent's scale is 0 takes the world value, to avoid dividing by zero.
        Vector3 ps = parent ? parent->LossyScale() : Vector3::one();
        localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                       ps.z != 0 ? scale.z / ps.z : scale.z};
        Changed();
    }
    // An object is active in the hierarchy only if it and its parent are. This comes last, when
    // links, scene and placement are already in place.
    bool state = go.activeSelf_ && (!parent || parent->gameObject().activeInHierarchy_);
    if (state != go.activeInHierarchy_) Runtime::Current().SetHierarchyActive(go, state);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    const GameObject& go = gameObject();
    if (!go.scene_) return 0;
    auto& roots = go.scene_->roots_;
    auto it = std::find(roots.begin(), roots.end(), &go);
    return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    auto move = [index](auto& list, auto* item) {
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end()) return;
        list.erase(it);
        // Clamped after the removal: in a list of 4, index 9 becomes 3, the last place among the 3
        // that remain plus this one.
        size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
    };
    if (parent_) move(parent_->children_, this);
    else if (go.scene_) move(go.scene_->roots_, &go);
}

void Transform::SetAsLastSibling() {
    // This count still includes the object itself; SetSiblingIndex clamps it to the last place.
    int n = parent_ ? parent_->ChildCount() : (gameObject().scene_ ? static_cast<int>(gameObject().scene_->roots_.size()) : 0);
    SetSiblingIndex(n);
}

// A transform counts as a child of itself, which SetParent's check and other callers must expect.
bool Transform::IsChildOf(const Transform& other) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &other) return true;
    return false;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return *t;
}

// Each SetParent takes the last child off the list, so the loop ends. Children A, B, C join the
// scene's roots as C, B, A, with their world placement kept.
void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

void Transform::Translate(Vector3 d, Space space) {
    // The direction is rotated but not scaled, so the distance is in world units in both cases.
    if (space == Space::Self) SetPosition(Position() + TransformDirection(d));
    else SetPosition(Position() + d);
}

void Transform::Rotate(Vector3 euler, Space space) {
    Quaternion q = Quaternion::Euler(euler);
    if (space == Space::Self) {
        // A turn about the object's own axes multiplies on the right; one about world axes
        // multiplies on the left.
        localRotation_ = (localRotation_ * q).Normalized();
        Changed();
    } else {
        SetRotation(q * Rotation());
    }
}

void Transform::Rotate(Vector3 axis, float degrees, Space space) {
    if (space == Space::Self) {
        localRotation_ = (localRotation_ * Quaternion::AngleAxis(degrees, axis)).Normalized();
        Changed();
    } else {
        SetRotation(Quaternion::AngleAxis(degrees, axis) * Rotation());
    }
}

void Transform::RotateAround(Vector3 point, Vector3 axis, float degrees) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    Vector3 p = Position();
    // Turns the offset from the point: position (2,0,0) about (1,0,0) by 180 degrees around the up
    // axis lands on (0,0,0).
    SetPosition(point + q * (p - point));
    SetRotation(q * Rotation());
}

void Transform::LookAt(Vector3 target, Vector3 up) {
    Vector3 d = target - Position();
    // A target closer than about 1e-6 gives no usable direction, so the rotation is kept.
    if (d.SqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(d, up));
}

void Transform::SetSceneOfTree(Transform& t, Scene* s) {
    t.gameObject().scene_ = s;
    for (Transform* c : t.Children()) SetSceneOfTree(*c, s);
}

}  // namespace engine
