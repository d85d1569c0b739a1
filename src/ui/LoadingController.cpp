#include "ui/LoadingController.h"

#include "core/SceneName.h"
#include "data/DatabaseLoader.h"
#include "engine/Debug.h"
#include "engine/Resources.h"
#include "engine/SceneManager.h"
#include "engine/ui/Image.h"

ENGINE_REGISTER_COMPONENT(LoadingController, "LoadingController") {
    type.Field("loadingBar", &LoadingController::loadingBar);
}

void LoadingController::Start() {
    if (loadingBar) loadingBar->fillAmount = 0;
    StartCoroutine(LoadingWithProgess(Tessaly::Pendlow::SceneName::SCENE_PLAY));
}

// Between the once-a-second checks the bar follows the load as it goes, never moving back.
void LoadingController::Update() {
    if (ao && loadingBar && ao->Progress() > loadingBar->fillAmount) loadingBar->fillAmount = ao->Progress();
}

engine::Routine LoadingController::LoadingWithProgess(std::string scene) {
    // A build without the scene keeps showing the loading screen instead of stopping the app.
    if (!engine::Resources::FindFile("Scenes/" + scene, ".json")) {
        engine::Debug::LogWarning("Loading: there is no scene '" + scene + "' to load");
        co_return;
    }
    ao = engine::SceneManager::LoadSceneAsync(scene, engine::LoadSceneMode::Single);
    ao->SetAllowSceneActivation(false);
    // The scene is read by now; the screen is shown once (the renderer readies its shaders behind
    // it) and the first look can switch.
    co_await engine::NextFrame{};
    // One look a second: the bar moves in steps and the screen stays up for at least one look
    // after the load is done. The play scene replaces this one, which ends the routine.
    while (true) {
        if (loadingBar) loadingBar->fillAmount = ao->Progress();
        DatabaseLoader* db = DatabaseLoader::Instance();
        if (ao->Progress() >= 0.9f && db && db->IsReady()) {
            if (loadingBar) loadingBar->fillAmount = 1;
            ao->SetAllowSceneActivation(true);
        }
        co_await engine::WaitForSeconds{1.0f};
    }
}
