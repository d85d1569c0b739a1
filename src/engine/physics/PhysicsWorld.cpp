/*
 * Keeps a proxy for each registered collider and runs the fixed step over those proxies. A
 * collider's id is its index in proxies_, and a contact is one 64-bit key made of two ids. Moves
 * and registrations are only noted between steps; SyncColliders turns them into fresh shapes,
 * bodies and grid entries before bodies move and contacts are sought. Contacts are found by
 * comparing this step's sorted keys with the last step's. moving_, bodyOwners_ and contacts_ must
 * stay sorted, because lookups in them are binary searches.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

PhysicsWorld::PhysicsWorld() {
    proxies_.reserve(1024);
    freeProxies_.reserve(256);
    bodies_.reserve(64);
    bodyOwners_.reserve(64);
    moving_.reserve(256);
    movingWork_.reserve(256);
    pending_.reserve(1024);
    moved_.reserve(1024);
    dynamic_.reserve(64);
    candidates_.reserve(1024);
    contacts_.reserve(512);
    current_.reserve(512);
    begins_.reserve(256);
    ends_.reserve(256);
    listeners_.reserve(32);
}

// The smaller id goes into the high half, so a pair has one key whichever way it is given: (7, 3)
// and (3, 7) both become 3 << 32 | 7.
uint64_t PhysicsWorld::Key(int a, int b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(static_cast<uint32_t>(a)) << 32) | static_cast<uint32_t>(b);
}

bool PhysicsWorld::InContact(const Collider& a, const Collider& b) const {
    // An unregistered collider has proxy_ -1, which must not reach Key.
    if (a.world_ != this || b.world_ != this) return false;
    return std::binary_search(contacts_.begin(), contacts_.end(), Key(a.proxy_, b.proxy_));
}

// Merges the stored shapes of moving_ and leaves `out` untouched when there are none. The first
// box starts the range, so the origin is not drawn in by accident.
bool PhysicsWorld::MovingBounds(Bounds& out) const {
    bool any = false;
    Vector3 lo, hi;
    for (int id : moving_) {
        const Bounds& b = proxies_[static_cast<size_t>(id)].shape.bounds;
        const Vector3 bl = b.Min(), bh = b.Max();
        if (!any) {
            lo = bl;
            hi = bh;
            any = true;
            continue;
        }
        lo = {std::min(lo.x, bl.x), std::min(lo.y, bl.y), std::min(lo.z, bl.z)};
        hi = {std::max(hi.x, bh.x), std::max(hi.y, bh.y), std::max(hi.z, bh.z)};
    }
    if (any) out.SetMinMax(lo, hi);
    return any;
}

// Registration ----------------------------------------------------------------------------------

void PhysicsWorld::Register(Collider& c) {
    // A second registration does nothing, so a collider holds one id at a time.
    if (c.world_) return;
    int id;
    if (!freeProxies_.empty()) {
        id = freeProxies_.back();
        freeProxies_.pop_back();
    } else {
        id = static_cast<int>(proxies_.size());
        proxies_.emplace_back();
        // Room for every collider to be freed, or to move, at once: a step that lets go of
        // more colliders than ever before allocates nothing.
        if (freeProxies_.capacity() < proxies_.size()) freeProxies_.reserve(proxies_.capacity());
        if (moved_.capacity() < proxies_.size()) moved_.reserve(proxies_.capacity());
    }
    // Body and shape stay empty until the next step's Refile reads them through pending_; until
    // then the collider is not in the grid and can touch nothing.
    proxies_[static_cast<size_t>(id)] = Proxy{&c, nullptr, {}};
    c.world_ = this;
    c.proxy_ = id;
    ++liveProxies_;
    c.transform().Watch(*this);
    pending_.push_back(id);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (c.world_ != this) return;
    const int id = c.proxy_;
    const uint32_t uid = static_cast<uint32_t>(id);
    // Drops the keys that hold this id in either half. This must happen before the id is reused,
    // or the next collider to get it would inherit old contacts. remove_if keeps the remaining
    // keys in order.
    contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                   [uid](uint64_t k) {
                                       return static_cast<uint32_t>(k >> 32) == uid || static_cast<uint32_t>(k) == uid;
                                   }),
                    contacts_.end());
    grid_.Remove(id);
    // The moving flag guarantees that the id is in moving_, so lower_bound lands exactly on it.
    if (proxies_[static_cast<size_t>(id)].moving) moving_.erase(std::lower_bound(moving_.begin(), moving_.end(), id));
    c.transform().Unwatch();
    proxies_[static_cast<size_t>(id)] = Proxy{};
    freeProxies_.push_back(id);
    c.world_ = nullptr;
    c.proxy_ = -1;
    --liveProxies_;
}

void PhysicsWorld::Register(Rigidbody& b) {
    if (b.world_) return;
    b.world_ = this;
    // Colliders on this object or below it may now belong to the new body, so the next step looks
    // up the body of each one again.
    refileAll_ = true;
    bodies_.push_back(&b);
    std::pair<const GameObject*, Rigidbody*> owner{&b.gameObject(), &b};
    // Sorted by object address for the binary search in BodyOf. upper_bound puts a second body on
    // the same object after the first, so the one registered earlier is found.
    bodyOwners_.insert(std::upper_bound(bodyOwners_.begin(), bodyOwners_.end(), owner,
                                        [](const auto& x, const auto& y) { return x.first < y.first; }),
                       owner);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (b.world_ != this) return;
    b.world_ = nullptr;
    refileAll_ = true;
    bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
    bodyOwners_.erase(
        std::remove_if(bodyOwners_.begin(), bodyOwners_.end(), [&b](const auto& o) { return o.second == &b; }),
        bodyOwners_.end());
    // Cleared at once because the body may be gone before the next step. The proxies stay listed
    // in moving_ until the full refile takes out those left without a body.
    for (auto& p : proxies_)
        if (p.body == &b) p.body = nullptr;
}

void PhysicsWorld::Forget(Component& c) {
    if (auto* col = detail::ComponentAs<Collider>(&c))
        Unregister(*col);
    else if (auto* body = detail::ComponentAs<Rigidbody>(&c))
        Unregister(*body);
}

void PhysicsWorld::OnObjectDeactivated(GameObject& go) {
    for (const auto& c : go.Components()) Forget(*c);
}

void PhysicsWorld::OnObjectDestroyed(GameObject& go) {
    for (const auto& c : go.Components()) Forget(*c);
}

void PhysicsWorld::OnComponentDestroyed(Component& c) { Forget(c); }

// Finds the nearest registered body on the object or its ancestors, with one binary search per
// level instead of a scan of components.
Rigidbody* PhysicsWorld::BodyOf(const Collider& c) const {
    if (bodyOwners_.empty()) return nullptr;
    for (const Transform* t = &c.transform(); t; t = t->Parent()) {
        const GameObject* go = &t->gameObject();
        auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), go,
                                   [](const auto& o, const GameObject* g) { return o.first < g; });
        if (it != bodyOwners_.end() && it->first == go) return it->second;
    }
    return nullptr;
}

// The step --------------------------------------------------------------------------------------

void PhysicsWorld::FixedStep(float dt) {
    // Reset before the early return, so an idle step reports zeros.
    stats_ = {};
    if (liveProxies_ == 0 && bodies_.empty() && contacts_.empty()) return;
    // The order matters: syncing fills each body's solids_, which MoveBodies needs, and MoveBodies
    // leaves the shapes that FindContacts tests. The counts are taken before Deliver, whose
    // listeners may unregister colliders.
    SyncColliders();
    MoveBodies(dt);
    FindContacts();
    CompareContacts();
    stats_.colliders = liveProxies_;
    stats_.moving = static_cast<int>(moving_.size());
    stats_.contacts = static_cast<int>(contacts_.size());
    Deliver();
}

// Only notes the move; the Ref lets the next step skip a transform destroyed in the meantime.
void PhysicsWorld::TransformMoved(Transform& t) { moved_.emplace_back(t); }

void PhysicsWorld::Refile(int id) {
    Proxy& p = proxies_[static_cast<size_t>(id)];
    // A pending id may have been freed again before the step.
    if (!p.collider) return;
    ++stats_.refiled;
    p.body = BodyOf(*p.collider);
    p.shape = p.collider->WorldShapeNow();
    grid_.Place(id, p.shape.bounds, !p.body);
    const bool moving = p.body != nullptr;
    // moving_ is edited only when the state changes, which avoids duplicate entries and means an
    // erase finds its id.
    if (moving == p.moving) return;
    p.moving = moving;
    auto at = std::lower_bound(moving_.begin(), moving_.end(), id);
    if (moving) moving_.insert(at, id);
    else moving_.erase(at);
}

// Every moving collider's shape from its object's placement now (Update may have moved it);
// resting ones only when new or moved (a resting collider's own fields, centre and size, are
// read when it is enabled and whenever its object moves). The grid files again only those that
// left their cells.
void PhysicsWorld::SyncColliders() {
    if (refileAll_) {
        refileAll_ = false;
        pending_.clear();
        // Every proxy is read below anyway, but the noted moves must still be marked as seen.
        for (const Ref<Transform>& ref : moved_)
            if (Transform* t = ref.get()) t->MoveSeen();
        moved_.clear();
        for (size_t i = 0; i < proxies_.size(); ++i) Refile(static_cast<int>(i));
    } else {
        for (int id : pending_) Refile(id);
        pending_.clear();
        for (const Ref<Transform>& ref : moved_) {
            Transform* t = ref.get();
            if (!t) continue;
            t->MoveSeen();
            for (const auto& c : t->gameObject().Components()) {
                auto* col = detail::ComponentAs<Collider>(c.get());
                // Moving colliders are skipped because the loop over movingWork_ reads them
                // regardless.
                if (col && col->world_ == this && !proxies_[static_cast<size_t>(col->proxy_)].moving) Refile(col->proxy_);
            }
        }
        moved_.clear();
        // Refile may insert into or erase from moving_, for instance after an object changes
        // parent, so the walk uses a copy.
        movingWork_.assign(moving_.begin(), moving_.end());
        for (int id : movingWork_) Refile(id);
    }
    // Rebuilt each step. Kinematic bodies get no solids and triggers are left out, so neither is
    // pushed out of anything. Each id in moving_ has a body here, since Refile has just run.
    for (Rigidbody* b : bodies_) b->solids_.clear();
    for (int id : moving_) {
        const Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!p.body->isKinematic && !p.collider->isTrigger) p.body->solids_.push_back(id);
    }
}

void PhysicsWorld::FindContacts() {
    current_.clear();
    for (int id : moving_) {
        Proxy& p = proxies_[static_cast<size_t>(id)];
        if (!p.collider) continue;
        candidates_.clear();
        grid_.Query(p.shape.bounds, [this](int q) { candidates_.push_back(q); });
        for (int q : candidates_) {
            if (q == id) continue;
            const Proxy& o = proxies_[static_cast<size_t>(q)];
            if (!o.collider) continue;
            // With moving colliders 3 and 7, the pair is kept while looking at 3 and skipped while
            // looking at 7. A resting collider never takes the outer role, so its pair is kept
            // whatever its id.
            if (o.body && q < id) continue;  // two moving colliders: the pair is taken from the lower one
            if (o.body == p.body) continue;  // colliders of one body never touch each other
            // Two solid colliders make no contact event; Resolve deals with them when bodies land.
            if (!p.collider->isTrigger && !o.collider->isTrigger) continue;
            // The grid only offers candidates, so the cheap box test comes before the exact shape
            // test.
            if (!p.shape.bounds.Intersects(o.shape.bounds)) continue;
            ++stats_.narrowPhaseTests;
            if (ShapesOverlap(p.shape, o.shape)) current_.push_back(Key(id, q));
        }
    }
    // Both the merge in CompareContacts and later binary searches rely on this order.
    std::sort(current_.begin(), current_.end());
}

// Walks both sorted lists together. With old keys 5, 8 and new keys 8, 9, key 5 goes to ends_, 8
// is passed over as continuing, and 9 goes to begins_.
void PhysicsWorld::CompareContacts() {
    begins_.clear();
    ends_.clear();
    auto event = [this](uint64_t key) {
        int a = static_cast<int>(key >> 32), b = static_cast<int>(key & 0xffffffffu);
        return ContactEvent{Ref<Collider>(proxies_[static_cast<size_t>(a)].collider),
                            Ref<Collider>(proxies_[static_cast<size_t>(b)].collider), key};
    };
    size_t i = 0, j = 0;
    while (i < current_.size() || j < contacts_.size()) {
        if (j == contacts_.size() || (i < current_.size() && current_[i] < contacts_[j])) {
            begins_.push_back(event(current_[i++]));
        } else if (i == current_.size() || contacts_[j] < current_[i]) {
            ends_.push_back(event(contacts_[j++]));
        } else {
            ++i;
            ++j;
        }
    }
    // From here contacts_ holds this step's keys, which StillTouching checks during delivery.
    // Swapping keeps the storage of both lists for the next step.
    contacts_.swap(current_);
}

// Delivery --------------------------------------------------------------------------------------

// A begin is handed out only if neither collider lost its contacts (disabled, deactivated or
// destroyed) while earlier contacts of this step were being handed out.
bool PhysicsWorld::StillTouching(const ContactEvent& e) const {
    Collider* a = e.a.get();
    Collider* b = e.b.get();
    if (!a || !b || a->world_ != this || b->world_ != this) return false;
    // A collider disabled and enabled again by a listener is registered once more, perhaps under
    // the same id, but its old key was erased, so the begin is still dropped.
    return std::binary_search(contacts_.begin(), contacts_.end(), e.key) && Key(a->proxy_, b->proxy_) == e.key;
}

void PhysicsWorld::Deliver() {
    // The rules told here may destroy, deactivate or add objects: every handle is checked again
    // before each call, and the lists walked here are not the ones those changes touch.
    for (size_t i = 0; i < begins_.size(); ++i) {
        const ContactEvent& e = begins_[i];
        if (!StillTouching(e)) continue;
        Tell(*e.a, *e.b, true);
        // The first call may have destroyed either collider, so both handles are checked again.
        if (e.a && e.b) Tell(*e.b, *e.a, true);
    }
    for (size_t i = 0; i < ends_.size(); ++i) {
        const ContactEvent& e = ends_[i];
        // An ended contact has already left contacts_, so StillTouching would refuse it; only the
        // handles are checked.
        if (!e.a || !e.b) continue;
        Tell(*e.a, *e.b, false);
        if (e.a && e.b) Tell(*e.b, *e.a, false);
    }
    begins_.clear();
    ends_.clear();
}

// Contacts go to the components of the collider's own object, not to its ancestors: the rider's
// magnet detector touches coins without the rider picking them up.
void PhysicsWorld::Tell(Collider& self, Collider& other, bool begin) {
    GameObject& go = self.gameObject();
    if (!go.ActiveInHierarchy()) return;
    // A listener may destroy the object, so `alive` is tested before `go` is used again.
    Ref<GameObject> alive(go);
    Ref<Collider> otherAlive(other);
    // Listeners are gathered before the first call because a callback may change the component
    // list. Components added meanwhile do not hear of this contact.
    listeners_.clear();
    for (const auto& c : go.Components())
        if (auto* b = detail::ComponentAs<Behaviour>(c.get())) listeners_.emplace_back(b);
    for (size_t i = 0; i < listeners_.size(); ++i) {
        if (!alive || !go.ActiveInHierarchy() || !otherAlive) return;
        Behaviour* b = listeners_[i].get();
        // An earlier listener may have destroyed or disabled this one.
        if (!b || !b->Enabled()) continue;
        if (begin)
            b->OnTriggerEnter(other);
        else
            b->OnTriggerExit(other);
    }
}

}  // namespace engine
