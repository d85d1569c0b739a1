#include "flow/GameController.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include "flow/ObjectPooler.h"
#include "data/DatabaseLoader.h"
#include "engine/Application.h"
#include "engine/Debug.h"
#include "engine/Random.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "level/Destination.h"
#include "level/EnviromentManager.h"
#include "level/LevelLoader.h"
#include "level/WorldDatabase.h"
#include "core/Provided.h"
#include "player/PlayerController.h"
#include "services/AdsManager.h"
#include "services/AnalyticsManager.h"
#include "ui/UIController.h"

using Tessaly::Pendlow::EnviromentManager;

ENGINE_REGISTER_COMPONENT(GameController, "GameController") {
    type.Field("player", &GameController::player)
        .Field("waypointGroup", &GameController::waypointGroup)
        .Field("segmentGroup", &GameController::segmentGroup)
        .Field("obstacleGroup", &GameController::obstacleGroup)
        .Field("cubeGroup", &GameController::cubeGroup)
        .Field("coinGroup", &GameController::coinGroup)
        .Field("itemGroup", &GameController::itemGroup)
        .Field("roadTextures", &GameController::roadTextures)
        .Field("enviroment", &GameController::enviroment)
        .Field("winClip", &GameController::winClip)
        .Field("failClip", &GameController::failClip)
        .Field("cameraData", &GameController::cameraData)
        .Method("PlayNextLevel", &GameController::PlayNextLevel)
        .Method("PlayAgain", &GameController::PlayAgain);
}

namespace {

Tessaly::Pendlow::PlayerData* Player() { return DatabaseLoader::CurrentPlayerData(); }

// Where the rider is, for the log: a run's start and end say how far it went.
std::string Where(const PlayerController* player) {
    if (!player) return "nowhere";
    const engine::Vector3 p = player->transform().Position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f, %.1f)", p.x, p.y, p.z);
    return text;
}

}  // namespace

// The play state is there for the rider's floor from the moment the controller exists, and the
// scene's rider reports to it from its first frame on.
void GameController::Awake() {
    Provided<PlayState>::Provide(*this, *this);
    PlayState::Changed();
    if (player) LinkPlayer(*player);
}

void GameController::OnDestroy() {
    engine::QualitySettings::SetInPlay(false);
    UnlinkPlayer();
    Provided<PlayState>::Withdraw(*this);
    PlayState::Changed();
    Singleton<GameController>::OnDestroy();
}

void GameController::LinkPlayer(PlayerController& rider) {
    player = &rider;
    if (linkedPlayer.get() == &rider) return;
    UnlinkPlayer();
    linkedPlayer = &rider;
    // The rider may outlive the controller (or the other way round): each side checks the other.
    engine::Ref<GameController> self(this);
    runStartListener = rider.OnRunStart().AddListener([self] {
        if (self) self->StartGame();
    });
    runEndListener = rider.OnRunEnd().AddListener([self](bool win) {
        if (self) self->FinishGame(win);
    });
}

void GameController::UnlinkPlayer() {
    if (PlayerController* rider = linkedPlayer.get()) {
        rider->OnRunStart().RemoveListener(runStartListener);
        rider->OnRunEnd().RemoveListener(runEndListener);
    }
    linkedPlayer = nullptr;
    runStartListener = {};
    runEndListener = {};
}

void GameController::Start() {
    // Without a playable first level there is nothing to fall back to: better to stop and say
    // why than to show an empty road.
    if (auto why = LevelLoader::CheckFirstLevel()) throw engine::LoadError(*why);

    obstacleChildCubes.clear();
    audioSource = GetComponent<engine::AudioSource>();

    DatabaseLoader* store = DatabaseLoader::Instance();
    engine::AudioListener::SetVolume(store && store->GameSetting().sfxOn ? 1.0f : 0.0f);
    if (store && store->PlayerData()) currentLevel = store->PlayerData()->CurrentLevel();
    LoadLevelOrFirst(currentLevel);

    lastRoadTextureIdx = roadTextures.empty() ? -1 : engine::Random::Range(0, static_cast<int>(roadTextures.size()));
    state = GameState::None;
    if (engine::Camera* main = engine::Camera::main()) cameraData = main;
    // The loading screen lets this scene in only once the save store is ready.
    ChangeGraphicQuality(store && store->GameSetting().graphic);
    // Until the player picks a quality the game follows the device, from the look of the
    // switch's setting up to the high quality's whole finish and down to a smaller world.
    if (store && !store->GameSetting().graphicPicked) {
        engine::QualitySettings::SetAdaptive(true);
        if (cameraData) cameraData->renderPostProcessing = true;
    }
    if (EnviromentManager* env = EnviromentManager::Instance()) {
        env->SetWorld(world);
        env->GenerateEnviroment(enviroment, levelData->Decors());
    }
    SetupScene();
    // A gift box won and never opened (the game went away with it up, or before it came) is
    // offered again over the menu.
    if (auto* data = Player())
        if (data->GiftBoxDue() > 0) OpenGiftBox();
}

// The gift box opened on the way out of a won level has closed: on to the next level.
void GameController::Update() {
    if (nextAfterGiftBox && !giftBoxOnTheWay) {
        nextAfterGiftBox = false;
        PlayNextLevel();
    }
}

void GameController::StartGame() {
    state = GameState::Playing;
    engine::QualitySettings::SetInPlay(true);
    engine::Screen::SetKeepAwake(true);  // no dimming while the player steers
    engine::Debug::Log("GameController: run started level " + std::to_string(currentLevel) + " at " +
                       Where(player.get()));
    if (UIController* ui = UIController::Instance()) ui->HideMainMenu();
}

void GameController::FinishGame(bool win) {
    // Two contacts of one physics step (a wall and lava together) may both end the run; the
    // first one decides, so the result panel, the report and the gift box come once.
    if (state == GameState::Finish) return;
    state = GameState::Finish;
    engine::QualitySettings::SetInPlay(false);
    engine::Screen::SetKeepAwake(false);
    isWin = win;
    const int coins = player ? player->CoinCollected() : 0;
    const int multiplier = player ? player->CoinMultiplier() : 1;
    engine::Debug::Log("GameController: run finished level " + std::to_string(currentLevel) + (win ? " win" : " lose") +
                       " coins " + std::to_string(coins) + " multiplier " + std::to_string(multiplier) + " at " +
                       Where(player.get()));
    const auto why = !win && player ? player->FailReason() : Tessaly::Pendlow::FailReason::None;
    const Tessaly::Pendlow::RunResult result{currentLevel, win, coins, multiplier, why};
    if (win) KeepWin(result);
    StartCoroutine(FinishCoroutine(result));

    DatabaseLoader* store = DatabaseLoader::Instance();
    if (store && store->GameSetting().vibraOn && engine::Vibration::HasVibrator()) engine::Vibration::Vibrate(100);
    if (audioSource) audioSource->PlayOneShot(win ? winClip : failClip);
}

engine::Routine GameController::FinishCoroutine(bool win, int coinEarned, int multiplier) {
    return FinishCoroutine(Tessaly::Pendlow::RunResult{currentLevel, win, coinEarned, multiplier});
}

// The finish line is the save point of a won run: a game closed or killed before the result panel
// comes back on the next level with the run's coins (the save counts them in until the panel's
// collect pays them) and with the gift box the level earned still to open.
void GameController::KeepWin(const Tessaly::Pendlow::RunResult& result) {
    DatabaseLoader* store = DatabaseLoader::Instance();
    auto* data = store ? store->PlayerData() : nullptr;
    if (!data) return;
    store->SetUnpaidRunTotal(result.Total());
    StorePassed(result.level);
    if (IsGiftBoxDue(result.level, data->LastGiftBoxIndex())) data->SetGiftBoxDue(result.level);
    store->RequestSave();
}

void GameController::StorePassed(int level) {
    auto* data = Player();
    if (!data) return;
    const int saved = data->CurrentLevel();
    if (level + 1 >= saved || saved > unreadableLevel)
        data->SetCurrentLevel(level + 1);
    else
        engine::Debug::LogWarning("GameController: level " + std::to_string(saved) +
                                  " cannot be read; the saved progress stays there");
}

engine::Routine GameController::FinishCoroutine(Tessaly::Pendlow::RunResult result) {
    co_await engine::WaitForSeconds{2};
    engine::Debug::Log("GameController: result shown level " + std::to_string(result.level) +
                       (result.win ? " win" : " lose"));
    if (UIController* ui = UIController::Instance()) ui->ShowGameOver(result);
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    const int level = result.level;
    if (!result.win) {
        if (analytics) analytics->LevelFailed(level);
        co_return;
    }
    if (analytics) analytics->LevelCompleted(level);
    if (auto* data = Player())
        // The player sees the result's coins first; the gift box the level earned (saved as due
        // at the finish line) waits until they are collected.
        giftBoxAfterResult = data->GiftBoxDue() == level;
    interstitialAfterResult = true;
}

void GameController::SkipLevel() {
    StorePassed(currentLevel);
    PlayNextLevel();
}

void GameController::PlayNextLevel() {
    // Leaving a won level: its gift box first, then the next level once the box has closed.
    if (giftBoxAfterResult) {
        giftBoxAfterResult = false;
        if (engine::GameObject* box = OpenGiftBox()) {
            giftBoxOnTheWay = box;
            nextAfterGiftBox = true;
            return;
        }
    }
    nextAfterGiftBox = false;
    const bool interstitial = std::exchange(interstitialAfterResult, false);
    state = GameState::None;
    engine::QualitySettings::SetInPlay(false);
    if (UIController* ui = UIController::Instance()) ui->HideFinishPanel();
    const Tessaly::Pendlow::WorldInfo* before = world;
    LoadLevelOrFirst(currentLevel + 1);
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->CLear();
    if (player) player->ResetState();
    SetupScene();
    // The won level's advertisement, between its rewards and the next run.
    if (interstitial)
        if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();

    EnviromentManager* env = EnviromentManager::Instance();
    if (!env) return;
    env->SetWorld(world);
    env->ChangeSky();
    // A new world dresses the road anew: its own terrain and decor from the first level on.
    if (currentLevel % Tessaly::Pendlow::Config::GIFT_BOX_LEVEL_STEP != 0 && world == before)
        env->UpdateDercoPosition(enviroment, levelData->Decors());
    else
        env->GenerateEnviroment(enviroment, levelData->Decors());
}

void GameController::PlayAgain() {
    giftBoxAfterResult = interstitialAfterResult = nextAfterGiftBox = false;
    state = GameState::None;
    engine::QualitySettings::SetInPlay(false);
    if (UIController* ui = UIController::Instance()) ui->HideFinishPanel();
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->CLear();
    if (player) player->ResetState();
    SetupScene();
}

void GameController::ChangeCharacter(engine::GameObject& character) {
    if (player) player->ChangeCharacter(character);
}

void GameController::ChangeCube(const engine::Material* material, engine::Color skidMarkColor) {
    if (cubeGroup)
        for (engine::Transform* cube : cubeGroup->Children())
            if (auto* renderer = cube->gameObject().GetComponent<engine::MeshRenderer>())
                renderer->SetMaterial(material);
    for (auto& cube : obstacleChildCubes)
        if (ChildCube* c = cube.get()) ChangeChildCube(*c, material);
    if (player) player->ChangeCube(material, skidMarkColor);
}

void GameController::ChangeGraphicQuality(bool hdGraphic) {
    // A quality set here holds: the settings dialog calls this when the player picks one.
    engine::QualitySettings::SetAdaptive(false);
    engine::QualitySettings::SetQualityLevel(hdGraphic ? 2 : 1);
    if (transform().ChildCount() > 0) transform().GetChild(0)->gameObject().SetActive(hdGraphic);
    if (cameraData) cameraData->renderPostProcessing = hdGraphic;
}

void GameController::ChangeMouseIntensity(int intensityLevel) {
    if (player) player->ChangeIntensity(intensityLevel);
}

void GameController::UpgradeCubeBonus(std::function<void()> onComplete) {
    if (auto* data = Player()) data->UpgradeCubeBonus();
    if (player) player->InitBeginCube();
    if (onComplete) onComplete();
}

void GameController::UpgradeCoinBonus(std::function<void()> onComplete) {
    if (auto* data = Player()) data->UpgradeCoinBonus();
    ObjectPooler* pool = ObjectPooler::Instance();
    if (Destination* finish = pool ? pool->GetDestinationSegment() : nullptr) {
        const engine::Vector3 end = finish->UpdateBonusLength();
        if (player) player->UpdateTarget(end);
    }
    if (onComplete) onComplete();
}

void GameController::LoadLevelOrFirst(int level) {
    currentLevel = level;
    LevelLoader::Outcome outcome = LevelLoader::Outcome::Loaded;
    levelData = LevelLoader::LoadLevel(currentLevel, outcome);
    if (levelData) {
        ApplyWorld();
        return;
    }
    if (outcome == LevelLoader::Outcome::Malformed) unreadableLevel = std::max(unreadableLevel, level);
    // Past the last level the levels come round again from 1, and so do their gift boxes: the
    // last one opened was on the lap before.
    auto* data = Player();
    if (outcome == LevelLoader::Outcome::Missing && level > 1 && data && data->LastGiftBoxIndex() != 0)
        data->SetLastGiftBoxIndex(0);
    currentLevel = 1;
    levelData = LevelLoader::LoadLevel(1);
    // Checked at start-up; should level 1 have gone since, play an empty level rather than crash.
    if (!levelData) levelData.emplace();
    ApplyWorld();
}

void GameController::ApplyWorld() {
    if (!sceneEnviromentKept) {
        sceneEnviroment = enviroment;
        sceneEnviromentKept = true;
    }
    const Tessaly::Pendlow::WorldDatabase* worlds = Tessaly::Pendlow::WorldDatabase::Load();
    world = worlds ? worlds->For(currentLevel) : nullptr;
    enviroment = world && world->enviroment ? world->enviroment : sceneEnviroment;
}
