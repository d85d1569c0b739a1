#include "flow/GameController.h"

#include <algorithm>
#include <cstdio>
#include <string>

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
    if (EnviromentManager* env = EnviromentManager::Instance())
        env->GenerateEnviroment(enviroment, levelData->Decors());
    SetupScene();
}

void GameController::StartGame() {
    state = GameState::Playing;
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
    engine::Screen::SetKeepAwake(false);
    isWin = win;
    const int coins = player ? player->CoinCollected() : 0;
    const int multiplier = player ? player->CoinMultiplier() : 1;
    engine::Debug::Log("GameController: run finished level " + std::to_string(currentLevel) + (win ? " win" : " lose") +
                       " coins " + std::to_string(coins) + " multiplier " + std::to_string(multiplier) + " at " +
                       Where(player.get()));
    const auto why = !win && player ? player->FailReason() : Tessaly::Pendlow::FailReason::None;
    StartCoroutine(FinishCoroutine(Tessaly::Pendlow::RunResult{currentLevel, win, coins, multiplier, why}));

    DatabaseLoader* store = DatabaseLoader::Instance();
    if (store && store->GameSetting().vibraOn && engine::Vibration::HasVibrator()) engine::Vibration::Vibrate(100);
    if (audioSource) audioSource->PlayOneShot(win ? winClip : failClip);
}

engine::Routine GameController::FinishCoroutine(bool win, int coinEarned, int multiplier) {
    return FinishCoroutine(Tessaly::Pendlow::RunResult{currentLevel, win, coinEarned, multiplier});
}

engine::Routine GameController::FinishCoroutine(Tessaly::Pendlow::RunResult result) {
    co_await engine::WaitForSeconds{2};
    if (UIController* ui = UIController::Instance()) ui->ShowGameOver(result);
    // Every finished run is a save point: the level won and its unpaid total are written at the
    // end of this frame.
    if (DatabaseLoader* store = DatabaseLoader::Instance()) store->RequestSave();
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    const int level = result.level;
    if (!result.win) {
        if (analytics) analytics->LevelFailed(level);
        co_return;
    }
    if (analytics) analytics->LevelCompleted(level);
    if (auto* data = Player()) {
        const int saved = data->CurrentLevel();
        if (level + 1 >= saved || saved > unreadableLevel)
            data->SetCurrentLevel(level + 1);
        else
            engine::Debug::LogWarning("GameController: level " + std::to_string(saved) +
                                      " cannot be read; the saved progress stays there");
        if (IsGiftBoxDue(level, data->LastGiftBoxIndex())) OpenGiftBox();
    }
    if (AdsManager* ads = AdsManager::Instance()) ads->ShowInterstitial();
}

void GameController::PlayNextLevel() {
    state = GameState::None;
    if (UIController* ui = UIController::Instance()) ui->HideFinishPanel();
    // The saved progress is not touched here: a skipped level is played, not passed.
    LoadLevelOrFirst(currentLevel + 1);
    if (ObjectPooler* pool = ObjectPooler::Instance()) pool->CLear();
    if (player) player->ResetState();
    SetupScene();

    EnviromentManager* env = EnviromentManager::Instance();
    if (!env) return;
    env->ChangeSky();
    if (currentLevel % Tessaly::Pendlow::Config::GIFT_BOX_LEVEL_STEP != 0)
        env->UpdateDercoPosition(enviroment, levelData->Decors());
    else
        env->GenerateEnviroment(enviroment, levelData->Decors());
}

void GameController::PlayAgain() {
    state = GameState::None;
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
    if (levelData) return;
    if (outcome == LevelLoader::Outcome::Malformed) unreadableLevel = std::max(unreadableLevel, level);
    currentLevel = 1;
    levelData = LevelLoader::LoadLevel(1);
    // Checked at start-up; should level 1 have gone since, play an empty level rather than crash.
    if (!levelData) levelData.emplace();
}
