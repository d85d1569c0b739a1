/*
 * Runs a game: it owns the scenes, objects and modules and gives each frame its fixed order, from
 * queued Starts through fixed steps, Updates, routines, delayed calls and LateUpdates to scene
 * changes and destructions. Callbacks may create, hide or destroy things at nearly any point. The
 * lists are therefore walked by index, entries that go away are nulled or marked dead, and the
 * gaps are closed once a pass or the frame is over. Destroy, and scene loads asked for during a
 * frame, are queued and carried out near its end. Code called from here finds its runtime through
 * current_, which the entry points set first.
 */
#include "engine/Runtime.h"

#include <algorithm>
#include <stdexcept>

#include "engine/Blueprint.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/Debug.h"
#include "engine/Material.h"
#include "engine/Resources.h"

namespace engine {

Runtime* Runtime::current_ = nullptr;

namespace detail {
double RoutineClockNow() { return Runtime::Current().TimeNow(); }

namespace {
constexpr std::size_t kFrameStep = 64;
constexpr std::size_t kFrameClasses = 64;  // frames up to 4 KiB are kept for reuse
// Holds raw blocks only: a coroutine has already been destroyed when its block arrives here.
struct FramePool {
    std::vector<void*> free[kFrameClasses];
    ~FramePool() {
        for (auto& list : free)
            for (void* p : list) ::operator delete(p);
    }
};
FramePool& Frames() {
    // One pool per thread, so the lists need no lock.
    static thread_local FramePool pool;
    return pool;
}
}  // namespace

void* AllocateRoutineFrame(std::size_t size) {
    // Rounds up to a class of 64-byte steps: a frame of 200 bytes gives (200 + 63) / 64 = 4 and
    // takes a 256-byte block, which any later frame of 193 to 256 bytes can reuse. Freeing must
    // work out the same class from the same size.
    const std::size_t k = (size + kFrameStep - 1) / kFrameStep;
    if (k >= kFrameClasses) return ::operator new(size);
    std::vector<void*>& list = Frames().free[k];
    if (list.capacity() == 0) list.reserve(32);
    if (list.empty()) return ::operator new(k * kFrameStep);
    void* p = list.back();
    list.pop_back();
    return p;
}

void FreeRoutineFrame(void* frame, std::size_t size) noexcept {
    const std::size_t k = (size + kFrameStep - 1) / kFrameStep;
    // A full list sends the block back to the heap. The push below therefore never has to grow the
    // list, which matters because an exception from an allocation could not leave this noexcept
    // function.
    if (k >= kFrameClasses || Frames().free[k].size() == Frames().free[k].capacity()) {
        ::operator delete(frame);
        return;
    }
    Frames().free[k].push_back(frame);
}
int64_t RoutineFrameNow() { return Runtime::Current().FrameCount(); }
}  // namespace detail

namespace {
// Slack in seconds for comparing summed times, so that a rounding error does not hold a due step,
// wait or call back for another frame.
constexpr double kTimeEpsilon = 1e-6;
}

// A runtime made while another is current shares that one's world, and its destructor makes the
// previous one current again. Nested runtimes must therefore end in the reverse order of their
// making.
Runtime::Runtime(RuntimeOptions options) : previous_(current_), options_(options) {
    if (previous_) {
        world_ = &previous_->GetWorld();
    } else {
        ownWorld_ = World::TakeStartupWorld();
        world_ = ownWorld_.get();
    }
    current_ = this;
    // Index 0 holds the FixedUpdate turns, 1 the Update turns and 2 the LateUpdate turns. The
    // reserved room keeps frames from allocating until a list outgrows it.
    for (auto& turn : behaviours_) turn.reserve(1024);
    startQueue_.reserve(256);
    startWork_.reserve(256);
    routines_.reserve(64);
    invokes_.reserve(64);
}

Runtime::~Runtime() {
    TearDown(false);
    // Modules have to outlive the objects, because FreeTree reports each object to them as it
    // goes.
    modules_.clear();
    modulesBySlot_.clear();
    ownWorld_.reset();  // after teardown: the objects' OnDestroy may still read the game's state
    current_ = previous_;
}

Runtime& Runtime::Current() {
    if (!current_) throw std::logic_error("engine: no runtime is running");
    return *current_;
}

// A module may be made during another module's turn (a canvas copied by a tween's completion);
// the frame walks the module list by index, so the list may grow under it.
void Runtime::AddModule(std::size_t slot, std::unique_ptr<Module> m) {
    Module* raw = m.get();
    if (slot >= modulesBySlot_.size()) modulesBySlot_.resize(slot + 1, nullptr);
    modulesBySlot_[slot] = raw;
    modules_.push_back(std::move(m));
    // A module made while the modules take their turn (the tween system, made by the first
    // tween of a button press) is sorted in once that turn is over.
    if (moduleLoops_ > 0) modulesUnsorted_ = true;
    else SortModules();
}

void Runtime::SortModules() {
    modulesUnsorted_ = false;
    // The stable sort keeps modules of equal Order in the order they were in.
    std::stable_sort(modules_.begin(), modules_.end(),
                     [](const auto& a, const auto& b) { return a->Order() < b->Order(); });
}

// Frame -----------------------------------------------------------------------------------------

void Runtime::FrameOrQuit(float dt) {
    // An exception from a frame ends the game: the quit callbacks get their turn, then the first
    // exception goes on to the caller. A second one thrown while quitting is logged and does not
    // replace it.
    try {
        Frame(dt);
    } catch (const std::exception& e) {
        Debug::LogError(std::string("the game stops: ") + e.what());
        try {
            SendApplicationQuit();
        } catch (const std::exception& also) {
            Debug::LogError(std::string("quitting after the error failed too: ") + also.what());
        }
        throw;
    }
}

void Runtime::Frame(float dt) {
    Runtime* saved = current_;
    current_ = this;
    inFrame_ = true;
    ++frameCount_;
    unscaledDeltaTime_ = dt;
    realtime_ += dt;
    // Waits, delayed calls and delayed destructions count in this scaled time. With a time scale
    // of 0 the frame still runs, but time_ and the fixed steps stand still.
    deltaTime_ = dt * timeScale_;
    time_ += deltaTime_;

    ForEachModule([&](Module& m) { m.BeginFrame(); });
    RunStarts();

    const float frameDelta = deltaTime_;
    // The cap limits how many fixed steps a slow frame can cause. With a step of 0.02 and a cap of
    // 0.1, a frame of 0.5 seconds adds 0.1 and runs 5 steps instead of 25; the other 0.4 seconds
    // are dropped for the fixed steps.
    fixedAccumulator_ += std::min(frameDelta, options_.maximumDeltaTime);
    const double fixed = options_.fixedDeltaTime;
    // The test for a positive step keeps a step of 0 from looping forever. What is left below one
    // step carries over to the next frame.
    while (fixed > 0 && fixedAccumulator_ + kTimeEpsilon >= fixed) {
        fixedAccumulator_ -= fixed;
        // FixedUpdate sees the fixed step as its delta time; the frame's own delta is put back
        // after the loop.
        deltaTime_ = static_cast<float>(fixed);
        const auto& fixedTurns = behaviours_[0];
        // The count is taken once, so a behaviour registered during the loop waits for the next
        // round. One that goes away leaves a null in its place, which keeps the remaining indices
        // right. The Update and LateUpdate loops work the same way.
        for (size_t i = 0, n = fixedTurns.size(); i < n; ++i) {
            Behaviour* b = fixedTurns[i];
            if (b && b->started_ && b->enableCalled_) b->FixedUpdate();
        }
        ForEachModule([&](Module& m) { m.FixedStep(static_cast<float>(fixed)); });
    }
    deltaTime_ = frameDelta;

    const auto& updateTurns = behaviours_[1];
    for (size_t i = 0, n = updateTurns.size(); i < n; ++i) {
        Behaviour* b = updateTurns[i];
        if (b && b->started_ && b->enableCalled_) b->Update();
    }
    RunRoutines();
    RunInvokes();
    ForEachModule([&](Module& m) { m.AfterRoutines(deltaTime_); });
    const auto& lateTurns = behaviours_[2];
    for (size_t i = 0, n = lateTurns.size(); i < n; ++i) {
        Behaviour* b = lateTurns[i];
        if (b && b->started_ && b->enableCalled_) b->LateUpdate();
    }
    ForEachModule([&](Module& m) { m.AfterLateUpdate(deltaTime_); });

    AdvanceSceneOperations();

    if (!delayedDestroys_.empty()) {
        // Without a delay Destroy just fills the destroy queues, so this list does not change
        // under the loop. A target that has gone in the meantime reads as null and is simply
        // dropped; -1 marks the entries to erase.
        for (auto& d : delayedDestroys_) {
            if (time_ + kTimeEpsilon < d.when) continue;
            if (Object* o = d.target.get()) {
                if (d.isObject) Destroy(*static_cast<GameObject*>(o));
                else Destroy(*static_cast<Component*>(o));
            }
            d.target = nullptr;
            d.when = -1;
        }
        delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                              [](const DelayedDestroy& d) { return d.when < 0; }),
                               delayedDestroys_.end());
    }
    ProcessDestroyQueue();
    // The gaps are closed here because no turn loop is walking the lists by index any more, and
    // the destructions above have left their nulls.
    CompactBehaviours();
    ForEachModule([&](Module& m) { m.EndOfFrame(); });
    inFrame_ = false;
    current_ = saved;
}

void Runtime::RunStarts() {
    if (startQueue_.empty()) return;
    // The swap lets a Start queue others: they land in startQueue_ and get their Start in the next
    // frame.
    startWork_.swap(startQueue_);
    for (size_t i = 0; i < startWork_.size(); ++i) {
        Behaviour* b = startWork_[i];
        if (!b) continue;
        b->startQueued_ = false;
        if (b->started_) continue;
        // A behaviour disabled before its Start is passed over. With startQueued_ cleared, the
        // next enabling can queue it again.
        if (b->enableCalled_) {
            b->started_ = true;
            b->Start();
        }
    }
    startWork_.clear();
}

// The flag keeps a behaviour that is switched off and on again before its Start from standing in
// the queue twice.
void Runtime::QueueStart(Behaviour& b) {
    if (b.started_ || b.startQueued_) return;
    b.startQueued_ = true;
    startQueue_.push_back(&b);
}

namespace {
// Parts of the engine that never take a turn in FixedUpdate, Update or LateUpdate (by their own
// type: a game type built on one of them may). Leaving them out of the turns keeps a frame from
// costing a call for every piece of road, every coin and every cube of the level.
bool TakesNoTurns(const Component& c) {
    static const int quiet[] = {detail::ComponentTypeIdOf<BoxCollider>(), detail::ComponentTypeIdOf<SphereCollider>(),
                                detail::ComponentTypeIdOf<CapsuleCollider>(), detail::ComponentTypeIdOf<Rigidbody>(),
                                detail::ComponentTypeIdOf<MeshRenderer>()};
    return std::find(std::begin(quiet), std::end(quiet), c.TypeId()) != std::end(quiet);
}
}  // namespace

void Runtime::RegisterComponent(Component& c) {
    if (TakesNoTurns(c)) return;
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        // Bit k of turns_ asks for a place in list k: a value of 5 (bits 0 and 2) means
        // FixedUpdate and LateUpdate but no Update. The index is stored so that
        // UnregisterBehaviour finds the place without a search.
        for (int k = 0; k < 3; ++k)
            if (b->turns_ & (1u << k)) {
                b->turnIndex_[k] = static_cast<int>(behaviours_[k].size());
                behaviours_[k].push_back(b);
            }
    }
}

// Has to run before the behaviour is freed, since the turn lists and start queues hold raw
// pointers. Places are nulled rather than erased because a loop may be walking these lists right
// now. An index of -1 means the behaviour has no place in that list.
void Runtime::UnregisterBehaviour(Behaviour& b) {
    for (int k = 0; k < 3; ++k) {
        auto& turn = behaviours_[k];
        const int at = b.turnIndex_[k];
        if (at >= 0 && static_cast<size_t>(at) < turn.size() && turn[at] == &b) {
            turn[at] = nullptr;
            behavioursDirty_ = true;
        }
        b.turnIndex_[k] = -1;
    }
    if (b.startQueued_) {
        std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
        std::replace(startWork_.begin(), startWork_.end(), &b, static_cast<Behaviour*>(nullptr));
    }
    StopRoutinesOf(b);
    CancelInvokesOf(b);
}

void Runtime::CompactBehaviours() {
    if (!behavioursDirty_) return;
    behavioursDirty_ = false;
    for (int k = 0; k < 3; ++k) {
        auto& turn = behaviours_[k];
        turn.erase(std::remove(turn.begin(), turn.end(), nullptr), turn.end());
        // Every entry behind a closed gap has moved, so the indices are written anew; a stale one
        // would make UnregisterBehaviour miss its place.
        for (size_t i = 0; i < turn.size(); ++i) turn[i]->turnIndex_[k] = static_cast<int>(i);
    }
}

// Activation ------------------------------------------------------------------------------------

void Runtime::EnableBehaviours(GameObject& go) {
    Ref<GameObject> alive(go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (!alive || !go.activeInHierarchy_) return;
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b || b->destroyRequested_) continue;
        Ref<Behaviour> bAlive(b);
        if (!b->awoken_) {
            // Set before the call, so that an Awake which leads back here does not run a second
            // time.
            b->awoken_ = true;
            b->Awake();
        }
        if (!bAlive || !alive || !go.activeInHierarchy_) continue;
        if (b->enabled_ && !b->enableCalled_) {
            b->enableCalled_ = true;
            b->OnEnable();
        }
        if (bAlive && b->enableCalled_) QueueStart(*b);
    }
}

void Runtime::DisableBehaviours(GameObject& go, bool stopRoutines) {
    Ref<GameObject> alive(go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
        if (!alive) return;
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        if (b->enableCalled_) {
            // This flag pairs each OnEnable with one OnDisable. The turn loops test it too, so
            // from here on the behaviour gets no more turns.
            b->enableCalled_ = false;
            b->OnDisable();
        }
        if (stopRoutines) StopRoutinesOf(*b);
    }
}

void Runtime::SetHierarchyActive(GameObject& go, bool active) {
    // Flags of the whole subtree first, then the calls, so that callbacks see a settled hierarchy.
    // The callbacks may change activation again: each depth of that has lists of its own, kept
    // from call to call so that showing and hiding allocates nothing once warmed up.
    struct Item {
        GameObject* g;
        bool parentActive;
    };
    struct Lists {
        std::vector<Ref<GameObject>> changed;
        std::vector<Item> work;
    };
    // Held by pointer, so when a nested call adds a depth and the vector grows, the lists that
    // outer calls refer to stay where they are.
    static thread_local std::vector<std::unique_ptr<Lists>> byDepth;
    static thread_local size_t depth = 0;
    if (byDepth.size() <= depth) byDepth.push_back(std::make_unique<Lists>());
    Lists& lists = *byDepth[depth];
    // Lowers the depth again on each way out, including an exception from a callback.
    struct Deeper {
        size_t& d;
        explicit Deeper(size_t& v) : d(v) { ++d; }
        ~Deeper() { --d; }
    } deeper(depth);
    std::vector<Ref<GameObject>>& changed = lists.changed;
    std::vector<Item>& work = lists.work;
    changed.clear();
    work.clear();
    const Transform* p = go.transform().Parent();
    work.push_back({&go, !p || p->gameObject().activeInHierarchy_});
    while (!work.empty()) {
        Item it = work.back();
        work.pop_back();
        bool state = it.g->activeSelf_ && it.parentActive;
        // An object whose state stays the same leaves its subtree as it was, so the walk stops
        // there. A child switched off itself thus stays hidden, with all below it, when its parent
        // is shown.
        if (state == it.g->activeInHierarchy_) continue;
        it.g->activeInHierarchy_ = state;
        changed.emplace_back(it.g);
        const auto& ch = it.g->transform().Children();
        // Pushed in reverse, so that the stack gives the children back first to last, each parent
        // before its own children.
        for (size_t i = ch.size(); i-- > 0;) work.push_back({&ch[i]->gameObject(), state});
    }
    // While a build is under way only the flags are set; ActivateTree makes the calls once the
    // objects are complete.
    if (building_ > 0) return;
    // On showing, modules are told once, for the top object and before its behaviours wake. On
    // hiding, they are told for each changed object, after its OnDisable calls.
    if (active && !changed.empty()) ForEachModule([&](Module& m) { m.OnObjectActivated(go); });
    for (auto& r : changed) {
        GameObject* g = r.get();
        if (!g) continue;
        if (active) {
            // An earlier callback may have hidden this object again, so the flag is read afresh.
            if (g->activeInHierarchy_) EnableBehaviours(*g);
        } else {
            DisableBehaviours(*g, true);
            if (r) NotifyDeactivated(*g);
        }
    }
}

void Runtime::NotifyDeactivated(GameObject& go) {
    ForEachModule([&](Module& m) { m.OnObjectDeactivated(go); });
}

// Wakes a parent before its children. The child list is copied after the parent's callbacks, so it
// includes children they attached, and it holds handles because waking one child may destroy or
// move another.
void Runtime::ActivateTree(GameObject& root) {
    Ref<GameObject> alive(root);
    if (!root.activeInHierarchy_) return;
    EnableBehaviours(root);
    if (!alive) return;
    std::vector<Ref<Transform>> children(root.transform().Children().begin(), root.transform().Children().end());
    for (auto& c : children)
        if (c && alive && root.activeInHierarchy_) ActivateTree(c->gameObject());
}

// Objects ---------------------------------------------------------------------------------------

Scene* Runtime::LimboScene() {
    // This scene is kept out of scenes_, so ForEachObject, GetSceneByName and a Single load pass
    // it by. TearDown has to empty it separately.
    if (!limbo_) {
        limbo_ = std::make_unique<Scene>();
        limbo_->name_ = "(limbo)";
        limbo_->loaded_ = false;
        limbo_->handle_ = -1;
    }
    return limbo_.get();
}

// The new object starts as a root of the given scene, of the active one, or of a new "Untitled"
// scene if there is neither. objects_ owns it, while the scene's root list merely points to it.
GameObject* Runtime::CreateObject(std::string name, Scene* scene) {
    if (!scene) scene = activeScene_;
    if (!scene) scene = activeScene_ = CreateScene("Untitled");
    auto go = std::unique_ptr<GameObject>(new GameObject(std::move(name)));
    GameObject* raw = go.get();
    raw->scene_ = scene;
    raw->storeIndex_ = objects_.size();
    objects_.push_back(std::move(go));
    scene->roots_.push_back(raw);
    return raw;
}

void Runtime::Destroy(GameObject& go, float delay) {
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(&go), true, time_ + delay});
        return;
    }
    if (go.destroyRequested_) return;
    // Marks the request, so that a second one in the same frame does not queue the object again.
    go.destroyRequested_ = true;
    destroyQueue_.emplace_back(&go);
}

void Runtime::Destroy(Component& c, float delay) {
    if (dynamic_cast<Transform*>(&c)) {
        Debug::LogError("Destroy: a transform cannot be destroyed on its own; destroy its object");
        return;
    }
    if (delay > 0) {
        delayedDestroys_.push_back({Ref<Object>(&c), false, time_ + delay});
        return;
    }
    if (c.destroyRequested_) return;
    c.destroyRequested_ = true;
    destroyComponentQueue_.emplace_back(&c);
}

void Runtime::DestroyImmediate(GameObject& go) { DestroyObjectNow(go); }

void Runtime::DestroyImmediate(Component& c) {
    if (dynamic_cast<Transform*>(&c)) return;
    DestroyComponentNow(c);
}

void Runtime::ProcessDestroyQueue() {
    int guard = 0;
    // Callbacks may call Destroy again. Their requests go into the swapped-in empty queues and are
    // handled in the next round, so a chain of destructions finishes in this frame. After 64
    // rounds the rest waits for the next frame, which keeps objects that go on destroying others
    // from holding this one up forever.
    while ((!destroyQueue_.empty() || !destroyComponentQueue_.empty()) && guard++ < 64) {
        destroyComponentWork_.swap(destroyComponentQueue_);
        for (auto& r : destroyComponentWork_)
            if (Component* c = r.get()) DestroyComponentNow(*c);
        destroyComponentWork_.clear();
        destroyWork_.swap(destroyQueue_);
        // An object that already went along with its parent reads as null here.
        for (auto& r : destroyWork_)
            if (GameObject* g = r.get()) DestroyObjectNow(*g);
        destroyWork_.clear();
    }
}

void Runtime::CallOnDisableTree(GameObject& go) {
    // An inactive object has no active descendants, so the walk can end here.
    if (!go.activeInHierarchy_) return;
    DisableBehaviours(go, true);
    NotifyDeactivated(go);
    std::vector<Ref<Transform>> children(go.transform().Children().begin(), go.transform().Children().end());
    for (auto& c : children)
        if (c) CallOnDisableTree(c->gameObject());
}

void Runtime::CallOnDestroyTree(GameObject& go) {
    go.destroyRequested_ = true;
    Ref<GameObject> alive(go);
    for (size_t i = 0; i < go.components_.size(); ++i) {
        auto* b = dynamic_cast<Behaviour*>(go.components_[i].get());
        if (!b) continue;
        StopRoutinesOf(*b);
        // Only a behaviour that had its Awake gets OnDestroy, so one on an object that was never
        // shown gets neither.
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
        if (!alive) return;
    }
    std::vector<Ref<Transform>> children(go.transform().Children().begin(), go.transform().Children().end());
    for (auto& c : children)
        if (c) CallOnDestroyTree(c->gameObject());
}

// Frees the subtree from the leaves up. The loop over the children ends because each child unlinks
// itself from its parent before it is freed.
void Runtime::FreeTree(GameObject& go) {
    while (!go.transform().children_.empty()) FreeTree(go.transform().children_.back()->gameObject());
    ForEachModule([&](Module& m) { m.OnObjectDestroyed(go); });
    for (auto& c : go.components_) {
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) UnregisterBehaviour(*b);
    }
    go.transform().Unlink();
    size_t idx = go.storeIndex_;
    if (idx < objects_.size() && objects_[idx].get() == &go) {
        std::unique_ptr<GameObject> owned = std::move(objects_[idx]);
        // The last object fills the gap, so removal takes the same time however many there are.
        // With five objects and idx 1, the one at 4 moves to 1, has its storeIndex_ set to 1, and
        // the last slot is dropped. The order of objects_ therefore means nothing.
        if (idx + 1 != objects_.size()) {
            objects_[idx] = std::move(objects_.back());
            objects_[idx]->storeIndex_ = idx;
        }
        objects_.pop_back();
        // Freed last, when objects_ is whole again.
        owned.reset();
    }
}

// Works in three passes over the whole tree: OnDisable, then OnDestroy, then freeing. A callback
// can thus still reach the other objects of its tree. A callback may also destroy this object at
// once, hence the handle checked between passes. A silent teardown goes straight to the freeing.
void Runtime::DestroyObjectNow(GameObject& go) {
    Ref<GameObject> alive(go);
    go.destroyRequested_ = true;
    if (!tearingDownSilently_) {
        CallOnDisableTree(go);
        if (!alive) return;
        CallOnDestroyTree(go);
        if (!alive) return;
    }
    FreeTree(go);
}

void Runtime::DestroyComponentNow(Component& c) {
    GameObject& go = c.gameObject();
    Ref<Component> alive(c);
    if (auto* b = dynamic_cast<Behaviour*>(&c)) {
        if (b->enableCalled_) {
            b->enableCalled_ = false;
            b->OnDisable();
        }
        if (!alive) return;
        if (b->awoken_) {
            b->awoken_ = false;
            b->OnDestroy();
        }
        if (!alive) return;
        UnregisterBehaviour(*b);
    }
    // Modules are told while the component still exists; erasing it from the list below frees it.
    ForEachModule([&](Module& m) { m.OnComponentDestroyed(c); });
    auto& list = go.components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

GameObject* Runtime::Instantiate(const Template& t, Transform* parent, bool worldPositionStays) {
    Scene* scene = parent ? parent->gameObject().GetScene() : activeScene_;
    if (!scene) scene = activeScene_ = CreateScene("Untitled");
    if (worldPositionStays && parent) {
        // Built without a parent and with its activation held back, then attached, so that Awake
        // already sees the final parent.
        auto made = t.GetBlueprint().Build(*this, scene, nullptr, false);
        GameObject* go = made.front();
        {
            BuildScope b(*this);
            go->transform().SetParent(parent, true);
        }
        ActivateTree(*go);
        return go;
    }
    return t.GetBlueprint().Build(*this, scene, parent, true).front();
}

GameObject* Runtime::Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent) {
    Scene* scene = parent ? parent->gameObject().GetScene() : activeScene_;
    if (!scene) scene = activeScene_ = CreateScene("Untitled");
    auto made = t.GetBlueprint().Build(*this, scene, parent, false);
    GameObject* go = made.front();
    // Placed before ActivateTree, so Awake and OnEnable find the object where it was asked for.
    go->transform().SetPosition(position);
    go->transform().SetRotation(rotation);
    ActivateTree(*go);
    return go;
}

// Visits each parent before its children, hidden objects included. The copied root list lets fn
// add roots, but the pointers are raw, so fn must not free objects during the walk.
void Runtime::ForEachObject(const std::function<void(GameObject&)>& fn) const {
    std::function<void(GameObject&)> walk = [&](GameObject& g) {
        fn(g);
        for (Transform* c : g.transform().Children()) walk(c->gameObject());
    };
    for (const auto& s : scenes_) {
        std::vector<GameObject*> roots = s->roots_;
        for (GameObject* r : roots) walk(*r);
    }
}

// Scenes ----------------------------------------------------------------------------------------

Scene* Runtime::CreateScene(std::string name) {
    auto s = std::make_unique<Scene>();
    s->name_ = std::move(name);
    s->handle_ = nextSceneHandle_++;
    Scene* raw = s.get();
    // The scene of the surviving objects stays last, so newly loaded scenes are searched first.
    auto pos = scenes_.end();
    if (persistentScene_) pos = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == persistentScene_; });
    scenes_.insert(pos, std::move(s));
    if (!activeScene_) activeScene_ = raw;
    return raw;
}

// A scene already marked for unloading is not found, so a second request to unload it does not
// queue it twice. Of several scenes with one name, the first in the list is taken.
Scene* Runtime::GetSceneByName(const std::string& name) const {
    for (const auto& s : scenes_)
        if (s->name_ == name && !s->unloading_) return s.get();
    return nullptr;
}

std::shared_ptr<AsyncOperation> Runtime::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->sceneName_ = name;
    op->mode_ = mode;
    // Read and compiled now, so that the first look at the progress sees it ready (0.9); what
    // goes wrong is reported when the operation's turn comes, as it would have been then.
    try {
        ReadScene(*op);
    } catch (...) {
        op->error_ = std::current_exception();
    }
    sceneOps_.push_back(op);
    return op;
}

void Runtime::ReadScene(AsyncOperation& op) {
    const std::string file = "Scenes/" + op.sceneName_;
    auto parsed = LoadJsonResource(file);
    if (!parsed) throw LoadError(file + ": no such scene");
    const Json& doc = *parsed;
    if (FileType(doc) != "Scene")
        throw LoadError(file + ": (file): not a scene (its \"type\" must be \"Scene\")");
    op.blueprint_ = Blueprint::Compile(doc, file, false);
    op.stage_ = 1;
    op.progress_ = 0.9f;
}

void Runtime::LoadScene(const std::string& name, LoadSceneMode mode) {
    // Outside a frame nothing else would advance the queue, so the loop below drives it until this
    // load is done, after the operations asked for earlier. A scene that cannot be read then
    // throws from here.
    auto op = LoadSceneAsync(name, mode);
    if (inFrame_) return;  // finished at the end of this frame
    while (!op->done_) AdvanceSceneOperations();
}

std::shared_ptr<AsyncOperation> Runtime::UnloadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->sceneName_ = name;
    op->target_ = GetSceneByName(name);
    if (!op->target_) {
        Debug::LogError("UnloadSceneAsync: no loaded scene named '" + name + "'");
        return nullptr;
    }
    op->target_->unloading_ = true;
    sceneOps_.push_back(op);
    return op;
}

void Runtime::AdvanceSceneOperations() {
    // One operation at a time, in the order asked; a held-back load holds back those after it.
    while (!sceneOps_.empty()) {
        // A copy of the shared pointer, so the operation survives its removal from the queue even
        // if the caller kept none.
        auto op = sceneOps_.front();
        if (op->kind_ == AsyncOperation::Kind::Unload) {
            if (op->target_) UnloadSceneNow(*op->target_);
            op->progress_ = 1;
            op->done_ = true;
            // Removed before the callback runs, which may itself ask for further loads or unloads.
            sceneOps_.erase(sceneOps_.begin());
            if (op->completed) op->completed();
            continue;
        }
        if (op->error_) {
            // A scene that cannot be read is reported once, and the loads after it go on.
            sceneOps_.erase(sceneOps_.begin());
            std::rethrow_exception(op->error_);
        }
        if (!op->allowSceneActivation_) return;
        // Taken out before the scene is built, so a build that throws is not tried again in the
        // next frame.
        sceneOps_.erase(sceneOps_.begin());
        ActivateLoadedScene(*op);
        if (op->completed) op->completed();
    }
}

void Runtime::ActivateLoadedScene(AsyncOperation& op) {
    if (op.mode_ == LoadSceneMode::Single) {
        // Gathered first because each unloading takes its scene out of scenes_. The scene of the
        // surviving objects is left alone.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            if (s.get() != persistentScene_) old.push_back(s.get());
        for (Scene* s : old) UnloadSceneNow(*s);
    }
    Scene* scene = CreateScene(op.sceneName_);
    // An additive load leaves the active scene as it is, unless there is none or it is the one
    // holding the surviving objects.
    if (op.mode_ == LoadSceneMode::Single || !activeScene_ || activeScene_ == persistentScene_) activeScene_ = scene;
    const Json& settings = op.blueprint_->Settings();
    if (settings.is_object()) {
        BuildContext ctx;
        ctx.file = op.blueprint_->File();
        ctx.entry = "settings";
        RenderSettings& rs = scene->settings_;
        for (auto it = settings.begin(); it != settings.end(); ++it) {
            // Names the setting at hand, such as "settings.fogEnd", so that an error points to it.
            ctx.entry = "settings." + it.key();
            if (it.key() == "fog") ReadField(it.value(), rs.fog, ctx);
            else if (it.key() == "fogColor") ReadField(it.value(), rs.fogColor, ctx);
            else if (it.key() == "fogStart") ReadField(it.value(), rs.fogStart, ctx);
            else if (it.key() == "fogEnd") ReadField(it.value(), rs.fogEnd, ctx);
            else if (it.key() == "ambientLight") ReadField(it.value(), rs.ambientLight, ctx);
            else if (it.key() == "skybox") ReadField(it.value(), rs.skybox, ctx);
            else ctx.Fail("unknown setting");
        }
    }
    try {
        op.blueprint_->Build(*this, scene, nullptr, true);
    } catch (...) {
        // What was built before the error is removed with its scene, so a half-made level does not
        // stay behind.
        UnloadSceneNow(*scene);
        throw;
    }
    op.progress_ = 1;
    op.done_ = true;
}

void Runtime::UnloadSceneNow(Scene& s) {
    // Handles, because the callbacks of one root may destroy another before its turn.
    std::vector<Ref<GameObject>> roots(s.roots_.begin(), s.roots_.end());
    for (auto& r : roots)
        if (r) DestroyObjectNow(*r);
    // The scene is freed by the erase below; after that the pointer serves only for comparing
    // addresses.
    Scene* raw = &s;
    if (persistentScene_ == raw) persistentScene_ = nullptr;
    scenes_.erase(std::remove_if(scenes_.begin(), scenes_.end(), [&](const auto& p) { return p.get() == raw; }),
                  scenes_.end());
    // The first scene left that does not hold the surviving objects takes over, or none, in which
    // case the next CreateScene fills the place.
    if (activeScene_ == raw) {
        activeScene_ = nullptr;
        for (auto& sc : scenes_)
            if (sc.get() != persistentScene_) {
                activeScene_ = sc.get();
                break;
            }
    }
}

void Runtime::DontDestroyOnLoad(GameObject& go) {
    if (go.transform().Parent()) {
        Debug::LogWarning("DontDestroyOnLoad only works for root objects ('" + go.Name() + "')");
        return;
    }
    if (!persistentScene_) {
        auto s = std::make_unique<Scene>();
        s->name_ = "DontDestroyOnLoad";
        s->handle_ = nextSceneHandle_++;
        s->persistent_ = true;
        persistentScene_ = s.get();
        scenes_.push_back(std::move(s));
    }
    go.SetHideFlags(go.GetHideFlags() | HideFlags::DontSave);
    // An object already there must not be listed among its roots a second time.
    if (go.scene_ == persistentScene_) return;
    go.transform().Unlink();
    Transform::SetSceneOfTree(go.transform(), persistentScene_);
    persistentScene_->roots_.push_back(&go);
}

// Routines and delayed calls --------------------------------------------------------------------

RoutineHandle Runtime::StartRoutine(Behaviour& owner, Routine routine) {
    if (!routine.Valid()) return {};
    if (!owner.gameObject().ActiveInHierarchy()) {
        Debug::LogError("StartCoroutine: '" + owner.gameObject().Name() + "' is inactive, the routine is not started");
        return {};
    }
    // From here the entry owns the coroutine and has to destroy it itself.
    Routine::Handle h = routine.Release();
    RoutineEntry e;
    e.id = nextRoutineId_++;
    // The plain address lets StopRoutinesOf find the entry; the handle tells RunRoutines when the
    // owner is gone.
    e.owner = &owner;
    e.ownerRef = &owner;
    e.root = h;
    routines_.push_back(std::move(e));
    size_t index = routines_.size() - 1;
    uint64_t id = routines_[index].id;
    // The first part runs right here, before StartRoutine returns, up to the first wait.
    ResumeRoutine(index);
    // That first part may have changed the list, so the entry is sought by its id. A routine that
    // has already ended or been stopped gives an empty handle.
    for (auto& r : routines_)
        if (r.id == id) return r.dead ? RoutineHandle{} : RoutineHandle{id};
    return {};
}

// Resumes the innermost routine and goes on until something really waits. If A awaits B and B
// awaits C, the leaf is C; when C ends the leaf becomes B, which runs on in the same call. A
// routine just awaited gets its first part at once as well.
void Runtime::ResumeRoutine(size_t index) {
    Routine::Handle root = routines_[index].root;
    const uint64_t id = routines_[index].id;
    // A coroutine cannot be destroyed while it executes. Under this flag StopRoutine and
    // StopRoutinesOf just mark the entry dead, and it is cleaned up below once resume has
    // returned.
    routines_[index].running = true;
    auto entry = [&]() -> RoutineEntry* {
        // The list may have grown while a routine ran.
        if (index < routines_.size() && routines_[index].id == id) return &routines_[index];
        for (auto& r : routines_)
            if (r.id == id) return &r;
        return nullptr;
    };
    for (;;) {
        Routine::promise_type* leaf = root.promise().leaf;
        // Cleared before resuming: a leaf that has changed and still shows None afterwards is a
        // newly awaited child that has not begun.
        leaf->wait = Routine::WaitKind::None;
        leaf->until = nullptr;
        Routine::Handle leafHandle = Routine::Handle::from_promise(*leaf);
        leafHandle.resume();
        RoutineEntry* e = entry();
        // The entry is gone if the routine quit the game, since TearDown empties the list; the
        // handle must not be touched then.
        if (!e) return;
        if (e->dead) {
            e->running = false;
            if (e->root) e->root.destroy();
            e->root = {};
            return;
        }
        if (leafHandle.done() && leaf->parent) {
            // A nested routine ended: the one that awaited it goes on at once.
            root.promise().leaf = &leaf->parent.promise();
            continue;
        }
        Routine::promise_type* now = root.promise().leaf;
        if (!leafHandle.done() && now != leaf && now->wait == Routine::WaitKind::None) continue;  // a child's first part
        break;
    }
    RoutineEntry* e = entry();
    if (!e) return;
    e->running = false;
    if (root.done()) {
        // An exception from a child is rethrown in the routine that awaited it, so it arrives here
        // only if no routine on the way caught it. It is logged and ends this routine, not the
        // frame.
        if (auto ex = root.promise().exception) {
            try {
                std::rethrow_exception(ex);
            } catch (const std::exception& err) {
                Debug::LogError(std::string("routine failed: ") + err.what());
            } catch (...) {
                Debug::LogError("routine failed");
            }
        }
        FinishRoutine(*e);
    }
}

void Runtime::FinishRoutine(RoutineEntry& e) {
    // Destroying the outermost routine takes the awaited ones with it, since each promise destroys
    // its child. The entry itself stays, marked dead, until RunRoutines erases it, so indices in
    // use stay right.
    if (e.root) e.root.destroy();
    e.root = {};
    e.dead = true;
}

void Runtime::RunRoutines() {
    size_t n = routines_.size();
    // Routines started during the pass lie beyond n and have had their first part already, so
    // their next turn comes in a later frame. The second bound covers a routine that quits the
    // game and so empties the list.
    for (size_t i = 0; i < n && i < routines_.size(); ++i) {
        RoutineEntry& e = routines_[i];
        if (e.dead || e.running) continue;
        if (!e.ownerRef) {
            FinishRoutine(routines_[i]);
            continue;
        }
        Routine::promise_type& leaf = *e.root.promise().leaf;
        bool ready = false;
        switch (leaf.wait) {
            case Routine::WaitKind::None: ready = true; break;
            // A wait of 2 seconds begun at time 10 ends in the first frame whose time reaches 12,
            // however far past it that frame lands.
            case Routine::WaitKind::Seconds: ready = time_ + kTimeEpsilon >= leaf.wakeTime; break;
            // wakeFrame is the frame of the wait plus one, so a routine looping on NextFrame
            // resumes once per frame.
            case Routine::WaitKind::Frame: ready = frameCount_ >= leaf.wakeFrame; break;
            case Routine::WaitKind::Until: ready = !leaf.until || leaf.until(); break;
        }
        if (ready) ResumeRoutine(i);
    }
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return e.dead && !e.running; }),
                    routines_.end());
}

void Runtime::StopRoutine(RoutineHandle h) {
    if (!h) return;
    for (auto& e : routines_) {
        if (e.id != h.id || e.dead) continue;
        e.dead = true;
        if (!e.running) {
            if (e.root) e.root.destroy();
            e.root = {};
        }
    }
}

void Runtime::StopRoutinesOf(const Behaviour& owner) {
    for (auto& e : routines_) {
        if (e.owner != &owner || e.dead) continue;
        e.dead = true;
        if (!e.running) {
            if (e.root) e.root.destroy();
            e.root = {};
        }
    }
}

// True while the routine waits as well as while it executes. An ended one is either marked dead or
// no longer listed.
bool Runtime::IsRoutineRunning(RoutineHandle h) const {
    for (const auto& e : routines_)
        if (e.id == h.id) return !e.dead;
    return false;
}

InvokeHandle Runtime::Invoke(Behaviour& owner, std::function<void()> fn, float seconds) {
    InvokeEntry e;
    e.id = nextInvokeId_++;
    e.owner = &owner;
    e.ownerRaw = &owner;
    // A negative delay counts as 0. Such a call made in Update fires in the same frame, while one
    // made from another delayed call waits a frame, because RunInvokes stops at the count it began
    // with.
    e.fireTime = time_ + std::max(0.0f, seconds);
    e.fn = std::move(fn);
    invokes_.push_back(std::move(e));
    return {invokes_.back().id};
}

void Runtime::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n && i < invokes_.size(); ++i) {
        if (invokes_[i].dead) continue;
        if (!invokes_[i].owner) {
            invokes_[i].dead = true;
            continue;
        }
        if (time_ + kTimeEpsilon < invokes_[i].fireTime) continue;
        // Marked dead and moved out before the call, since the function may add calls and so move
        // the list's memory. It also means the call no longer counts as pending while it runs.
        invokes_[i].dead = true;
        std::function<void()> fn = std::move(invokes_[i].fn);
        if (fn) fn();
    }
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.dead; }),
                   invokes_.end());
}

void Runtime::CancelInvoke(InvokeHandle h) {
    // Marking is enough: RunInvokes skips the entry and erases it, and a call cancelled from
    // within another leaves the indices alone.
    for (auto& e : invokes_)
        if (e.id == h.id) e.dead = true;
}

void Runtime::CancelInvokesOf(const Behaviour& owner) {
    for (auto& e : invokes_)
        if (e.ownerRaw == &owner) e.dead = true;
}

bool Runtime::IsInvokePending(InvokeHandle h) const {
    for (const auto& e : invokes_)
        if (e.id == h.id) return !e.dead;
    return false;
}

// Application -----------------------------------------------------------------------------------

namespace {
// Gathers handles before any callback runs, so that the callbacks may create and destroy objects
// freely. Behaviours that are disabled themselves are included as long as their object is active.
std::vector<Ref<Behaviour>> AwakeBehaviours(const Runtime& rt) {
    std::vector<Ref<Behaviour>> list;
    rt.ForEachObject([&](GameObject& g) {
        if (!g.ActiveInHierarchy()) return;
        for (const auto& c : g.Components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) list.emplace_back(b);
    });
    return list;
}
}  // namespace

void Runtime::SendApplicationPause(bool paused) {
    Runtime* saved = current_;
    current_ = this;
    for (auto& b : AwakeBehaviours(*this))
        if (b) b->OnApplicationPause(paused);
    current_ = saved;
}

void Runtime::SendApplicationQuit() {
    Runtime* saved = current_;
    current_ = this;
    // The whole game hears of the quit while its scenes still stand; only then are they taken
    // down, with OnDisable and OnDestroy.
    for (auto& b : AwakeBehaviours(*this))
        if (b) b->OnApplicationQuit();
    TearDown(true);
    current_ = saved;
}

void Runtime::TearDown(bool withCallbacks) {
    // Runs once: after SendApplicationQuit the destructor's silent call returns here.
    if (tearingDown_) return;
    tearingDown_ = true;
    Runtime* saved = current_;
    current_ = this;
    // Without callbacks DestroyObjectNow frees the objects straight away, and no game code runs
    // for them.
    tearingDownSilently_ = !withCallbacks;
    while (!scenes_.empty()) UnloadSceneNow(*scenes_.front());
    if (limbo_) UnloadSceneNow(*limbo_);
    limbo_.reset();
    // Objects made outside any scene listing (none in practice) go last.
    while (!objects_.empty()) DestroyObjectNow(*objects_.back());
    sceneOps_.clear();
    for (auto& e : routines_)
        if (e.root && !e.running) e.root.destroy();
    routines_.clear();
    invokes_.clear();
    tearingDownSilently_ = false;
    current_ = saved;
}

}  // namespace engine
