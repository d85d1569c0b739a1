#pragma once
// The running world: scenes and their objects, the clock, the frame loop, routines and delayed
// calls, and the modules that take their turn in each frame. One runtime is current at a time;
// the game reaches it through the static facades (Time, SceneManager, Object helpers...).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/AsyncOperation.h"
#include "engine/GameObject.h"
#include "engine/Module.h"
#include "engine/World.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace engine {

class Template;

struct RuntimeOptions {
    float fixedDeltaTime = 0.02f;
    /// Longest frame the physics catches up on (longer frames are cut to this).
    float maximumDeltaTime = 1.0f / 3.0f;
    int screenWidth = 1080;
    int screenHeight = 1920;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent() { return current_; }
    /// The state of the game this runtime runs (see World.h).
    World& GetWorld() { return *world_; }

    /// One frame: input, Start, fixed steps with their contacts, Update, routines and delayed
    /// calls, tweens, LateUpdate, scene loading, deferred destruction.
    void Frame(float dt);
    /// A frame as the players run it: should an error escape the frame (the game cannot go on),
    /// the quit notification goes out first, so whatever quitting saves is saved, and then the
    /// error goes on to the caller.
    void FrameOrQuit(float dt);
    bool InFrame() const { return inFrame_; }

    // Clock -----------------------------------------------------------------------------------
    double TimeNow() const { return time_; }
    float DeltaTime() const { return deltaTime_; }
    float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
    float FixedDeltaTime() const { return options_.fixedDeltaTime; }
    /// Game time gathered toward the next fixed step: where the fixed steps stand against the frames.
    double FixedStepCarry() const { return fixedAccumulator_; }
    void SetFixedDeltaTime(float dt) { options_.fixedDeltaTime = dt; }
    float TimeScale() const { return timeScale_; }
    void SetTimeScale(float s) { timeScale_ = s; }
    int64_t FrameCount() const { return frameCount_; }
    double RealtimeSinceStartup() const { return realtime_; }

    // Screen ----------------------------------------------------------------------------------
    int ScreenWidth() const { return options_.screenWidth; }
    int ScreenHeight() const { return options_.screenHeight; }
    void SetScreenSize(int w, int h) {
        options_.screenWidth = w;
        options_.screenHeight = h;
    }

    // Modules ---------------------------------------------------------------------------------
    template <class M>
    M& Get() {
        if (M* found = Find<M>()) return *found;
        auto m = std::make_unique<M>();
        M* raw = m.get();
        AddModule(detail::TypeSlot<M>(), std::move(m));
        return *raw;
    }
    template <class M>
    M* Find() const {
        const std::size_t slot = detail::TypeSlot<M>();
        return slot < modulesBySlot_.size() ? static_cast<M*>(modulesBySlot_[slot]) : nullptr;
    }

    // Objects ---------------------------------------------------------------------------------
    GameObject* CreateObject(std::string name, Scene* scene = nullptr);
    /// Destroys at the end of the frame (or `delay` seconds later): OnDisable, then OnDestroy,
    /// children with their parent; handles read absent from then on.
    void Destroy(GameObject& go, float delay = 0);
    void Destroy(Component& c, float delay = 0);
    void DestroyImmediate(GameObject& go);
    void DestroyImmediate(Component& c);
    size_t ObjectCount() const { return objects_.size(); }

    /// Copies a template. Awake and OnEnable of the copy's active components run before this
    /// returns; Start runs on the next frame.
    GameObject* Instantiate(const Template& t, Transform* parent = nullptr, bool worldPositionStays = false);
    GameObject* Instantiate(const Template& t, Vector3 position, Quaternion rotation, Transform* parent = nullptr);

    /// The first component of type T on an active object, searching the loaded scenes in load
    /// order, each depth-first from its roots.
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& s : scenes_) {
            if (!s->loaded_ || s->unloading_) continue;
            for (GameObject* root : s->roots_)
                if (T* t = root->GetComponentInChildren<T>(false)) return t;
        }
        return nullptr;
    }

    // Scenes ----------------------------------------------------------------------------------
    Scene* ActiveScene() const { return activeScene_; }
    void SetActiveScene(Scene* s) { activeScene_ = s; }
    Scene* CreateScene(std::string name);
    Scene* GetSceneByName(const std::string& name) const;
    const std::vector<std::unique_ptr<Scene>>& Scenes() const { return scenes_; }
    /// Loads "Scenes/<name>" in the frames that follow; see AsyncOperation.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads at once when called between frames, otherwise at the end of the current frame.
    void LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(const std::string& name);
    /// Moves a root object into the scene that is never unloaded and marks it DontSave.
    void DontDestroyOnLoad(GameObject& go);

    // Routines and delayed calls --------------------------------------------------------------
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine);
    void StopRoutine(RoutineHandle h);
    void StopRoutinesOf(const Behaviour& owner);
    bool IsRoutineRunning(RoutineHandle h) const;
    InvokeHandle Invoke(Behaviour& owner, std::function<void()> fn, float seconds);
    void CancelInvoke(InvokeHandle h);
    void CancelInvokesOf(const Behaviour& owner);
    bool IsInvokePending(InvokeHandle h) const;

    // Application notifications ---------------------------------------------------------------
    void SendApplicationPause(bool paused);
    /// OnApplicationQuit to every behaviour, then every scene is torn down (OnDisable, OnDestroy).
    void SendApplicationQuit();
    void RequestQuit() { quitRequested_ = true; }
    bool QuitRequested() const { return quitRequested_; }

    // Used by GameObject and the builders -------------------------------------------------------
    /// While a scope is open, activation changes only update flags; ActivateTree runs the calls.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.building_; }
        ~BuildScope() { --rt_.building_; }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& rt_;
    };
    bool Building() const { return building_ > 0; }
    /// A hidden scene for trial copies of templates; never searched, never drawn.
    Scene* LimboScene();
    void SetHierarchyActive(GameObject& go, bool active);
    void QueueStart(Behaviour& b);
    void RegisterComponent(Component& c);
    void ActivateTree(GameObject& root);
    void NotifyDeactivated(GameObject& go);
    /// Visits every loaded object depth-first, scene by scene.
    void ForEachObject(const std::function<void(GameObject&)>& fn) const;

private:
    struct RoutineEntry {
        uint64_t id = 0;
        Behaviour* owner = nullptr;
        Ref<Behaviour> ownerRef;
        Routine::Handle root;
        bool running = false;
        bool dead = false;
    };
    struct InvokeEntry {
        uint64_t id = 0;
        Ref<Behaviour> owner;
        const Behaviour* ownerRaw = nullptr;
        double fireTime = 0;
        std::function<void()> fn;
        bool dead = false;
    };
    struct DelayedDestroy {
        Ref<Object> target;
        bool isObject = true;
        double when = 0;
    };

    void AddModule(std::size_t slot, std::unique_ptr<Module> m);
    void SortModules();
    /// Calls every module by index, so that a module made by a call does not upset the walk.
    template <class F>
    void ForEachModule(F&& f) {
        ++moduleLoops_;
        for (size_t i = 0; i < modules_.size(); ++i) f(*modules_[i]);
        if (--moduleLoops_ == 0 && modulesUnsorted_) SortModules();
    }
    void RunStarts();
    void RunRoutines();
    void RunInvokes();
    void ResumeRoutine(size_t index);
    void FinishRoutine(RoutineEntry& e);
    void AdvanceSceneOperations();
    void ActivateLoadedScene(AsyncOperation& op);
    void ReadScene(AsyncOperation& op);
    void UnloadSceneNow(Scene& s);
    void ProcessDestroyQueue();
    void DestroyObjectNow(GameObject& go);
    void DestroyComponentNow(Component& c);
    void CallOnDisableTree(GameObject& go);
    void CallOnDestroyTree(GameObject& go);
    void FreeTree(GameObject& go);
    void UnregisterBehaviour(Behaviour& b);
    void EnableBehaviours(GameObject& go);
    void DisableBehaviours(GameObject& go, bool stopRoutines);
    void TearDown(bool withCallbacks);
    void CompactBehaviours();
    void RemoveFromScene(GameObject& go);

    static Runtime* current_;
    Runtime* previous_ = nullptr;
    std::unique_ptr<World> ownWorld_;  // null when sharing the outer runtime's world
    World* world_ = nullptr;
    RuntimeOptions options_;

    double time_ = 0;
    double realtime_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    double fixedAccumulator_ = 0;
    int64_t frameCount_ = 0;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool tearingDown_ = false;
    bool tearingDownSilently_ = false;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // The behaviours that take each turn of the frame (FixedUpdate, Update, LateUpdate), in the
    // order they were made: a coin or a cube with nothing to do each frame costs no call.
    std::vector<Behaviour*> behaviours_[3];
    bool behavioursDirty_ = false;
    std::vector<Behaviour*> startQueue_;
    std::vector<Behaviour*> startWork_;
    std::vector<Ref<GameObject>> destroyQueue_;
    std::vector<Ref<GameObject>> destroyWork_;
    std::vector<Ref<Component>> destroyComponentQueue_;
    std::vector<Ref<Component>> destroyComponentWork_;
    int building_ = 0;
    std::unique_ptr<Scene> limbo_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;
    Scene* persistentScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::shared_ptr<AsyncOperation>> sceneOps_;
    std::vector<std::string> pendingSyncLoads_;
    std::vector<LoadSceneMode> pendingSyncModes_;

    std::vector<RoutineEntry> routines_;
    std::vector<InvokeEntry> invokes_;
    uint64_t nextRoutineId_ = 1;
    uint64_t nextInvokeId_ = 1;

    std::vector<std::unique_ptr<Module>> modules_;
    std::vector<Module*> modulesBySlot_;  // by their type's slot (engine/TypeSlot.h)
    int moduleLoops_ = 0;
    bool modulesUnsorted_ = false;
};

}  // namespace engine
