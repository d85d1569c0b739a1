#pragma once
// The central controller of the play scene: the level being played and its parsed content, the
// play state, the start and the end of every run, the next level and the replay, and the
// choices that reach the play scene from the shop, the settings and the upgrades.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/Config.h"
#include "core/GameState.h"
#include "core/Singleton.h"
#include "engine/Color.h"
#include "engine/Event.h"
#include "engine/Material.h"
#include "engine/Texture2D.h"
#include "level/LevelData.h"
#include "level/WorldInfo.h"
#include "player/PlayState.h"
#include "ui/RunResult.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
}  // namespace engine
class PlayerController;
class EnviromentSetting;
class ChildCube;

// It is the play state the rider's floor reads (PlayState), and it hears the rider's run start
// and end through the rider's events.
class GameController : public Singleton<GameController>, public PlayState {
    ENGINE_TYPE(GameController);

public:
    static inline const std::string NAME_WAYPOINT_DESTINATION = "Destination";
    static inline const std::string NAME_WAYPOINT_BONUS = "Bonus";
    static inline const std::string OBSTACLE_CUBE_CIRCLE = "Obstacle_Group_1";

    bool IsWin() const override { return isWin; }
    GameState CurrentState() const override { return state; }
    int CurrentLevel() const { return currentLevel; }

    // The road markers of the level now assembled, in driving order, as handed to the rider.
    const std::vector<engine::Ref<engine::Transform>>& Path() const { return path; }
    // Every sixth level won gives a gift box, once per level.
    static bool IsGiftBoxDue(int level, int lastGiftBoxIndex) {
        return level % Tessaly::Pendlow::Config::GIFT_BOX_LEVEL_STEP == 0 && lastGiftBoxIndex < level;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // From now on the rider's first touch starts the run here and its finish or crash ends it.
    // The scene's `player` is linked when the controller is made; a rider made later is linked
    // (and becomes `player`) here. Linking the same rider again changes nothing.
    void LinkPlayer(PlayerController& rider);

    void StartGame();
    void FinishGame(bool isWin);
    engine::Routine FinishCoroutine(bool isWin, int coinEarned, int multiplier);
    // Two seconds after the end of a run: the result panel, the report and the next level. (What
    // a win keeps is saved at the finish line itself.) A won level's result comes first: its gift
    // box (every sixth level) opens once the result's coins are collected, and the interstitial
    // shows as the player moves on.
    engine::Routine FinishCoroutine(Tessaly::Pendlow::RunResult result);
    void PlayNextLevel();
    // The result panel's rewarded skip: the lost level counts as passed (the next one is stored
    // as the player's level, no coins are paid), and the next level is played.
    void SkipLevel();
    void PlayAgain();
    void ChangeCharacter(engine::GameObject& character);
    void ChangeCube(const engine::Material* material, engine::Color skidMarkColor);
    void ChangeGraphicQuality(bool hdGraphic);
    void ChangeMouseIntensity(int intensityLevel);
    void UpgradeCubeBonus(std::function<void()> onComplete);
    void UpgradeCoinBonus(std::function<void()> onComplete);

    // Level assembly (GameController.Scene.cpp).
    void SetupScene();
    void ClearScene();
    void ReadyEffects();
    void DestroyAllChild(engine::Transform* parent);

    // Set in the scene.
    WatchedState state = GameState::None;  // whatever watches the play state hears its changes
    engine::Ref<PlayerController> player;
    engine::Ref<engine::Transform> waypointGroup;
    engine::Ref<engine::Transform> segmentGroup;
    engine::Ref<engine::Transform> obstacleGroup;
    engine::Ref<engine::Transform> cubeGroup;
    engine::Ref<engine::Transform> coinGroup;
    engine::Ref<engine::Transform> itemGroup;
    std::vector<const engine::Texture2D*> roadTextures;
    const EnviromentSetting* enviroment = nullptr;  // the scene's; a world's own replaces it while it plays
    const engine::AudioClip* winClip = nullptr;
    const engine::AudioClip* failClip = nullptr;
    /// The main camera, whose post-processing switch follows the graphic quality.
    engine::Ref<engine::Camera> cameraData;

    int currentLevel = 1;
    std::optional<LevelData> levelData;
    bool isWin = false;
    int lastRoadTextureIdx = -1;
    engine::Ref<engine::AudioSource> audioSource;
    int destination_id = 0;
    std::vector<engine::Ref<ChildCube>> obstacleChildCubes;
    // Cubes of the level's own templates: one the rider takes joins the stack itself and may be
    // left on the road or under the rider, out of the cube group; the level clears them wherever
    // they are.
    std::vector<engine::Ref<engine::GameObject>> levelTemplateCubes;

    /// The world of the level now loaded (null when the game ships no worlds).
    const Tessaly::Pendlow::WorldInfo* CurrentWorld() const { return world; }

private:
    const Tessaly::Pendlow::WorldInfo* world = nullptr;
    const EnviromentSetting* sceneEnviroment = nullptr;  // for levels of a world without its own
    bool sceneEnviromentKept = false;
    // Takes the look of the current level's world: its environment, and its sky for the next change.
    void ApplyWorld();
    // The road and kerbs of a placed segment in the world's colours.
    void DressSegment(engine::Transform& road) const;
    // Loads level n, or level 1 when there is no level n (after the last one) or it cannot be read.
    // Going past the last level starts the gift boxes' count again with the levels.
    void LoadLevelOrFirst(int level);
    // The highest level number found unreadable and played as missing (0: none). A win never
    // stores a level below a saved one that is unreadable, so a broken level cannot send the
    // player's progress backwards; going past the last level still starts again at 1.
    int unreadableLevel = 0;
    engine::Transform* MakeMarker(const std::string& name, engine::Vector3 position, engine::Quaternion rotation);
    // The pieces that reach the cube columns of the obstacles and the gift box
    // (GameController.Links.cpp).
    static engine::Ref<ChildCube> FindChildCube(engine::GameObject& obstacle);
    static void ChangeChildCube(ChildCube& cube, const engine::Material* material);
    engine::GameObject* OpenGiftBox();
    // What a won run keeps, in the record written at the end of the frame the run ends in.
    void KeepWin(const Tessaly::Pendlow::RunResult& result);
    // Stores level + 1 as the player's level, unless that would move the progress back below a
    // saved level that cannot be read.
    void StorePassed(int level);

    // What waits for the player to leave a won level's result panel (see FinishCoroutine).
    bool giftBoxAfterResult = false;
    bool interstitialAfterResult = false;
    // The gift box opened on the way to the next level, which goes on once it has closed.
    engine::Ref<engine::GameObject> giftBoxOnTheWay;
    bool nextAfterGiftBox = false;

    std::vector<engine::Ref<engine::Transform>> path;
    // The rider this controller listens to, and its two subscriptions.
    engine::Ref<PlayerController> linkedPlayer;
    engine::ListenerHandle runStartListener;
    engine::ListenerHandle runEndListener;
    void UnlinkPlayer();
};
