/*
 * Runs one coroutine from Start that loads the next scene while holding back its activation,
 * copies the progress to the bar each frame, then allows the switch. It ends quietly without a
 * scene list or a load.
 */
#include "presentation/PreloadSceneController.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneList.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace lumo {

void PreloadSceneController::Start() { StartRoutine(LoadNextScene()); }

// A progress of 0.79 fills 0.79 of the bar and 0.8 fills it all, so the bar is full before the
// load reaches 0.9.
float PreloadSceneController::BarFill(float progress) { return progress >= kFullBarProgress ? 1.0f : progress; }

Routine PreloadSceneController::LoadNextScene() {
    co_await WaitSeconds(kStartDelay);
    if (sceneList == nullptr) co_return;
    const std::shared_ptr<SceneLoad> load = sceneList->LoadNextAsync(OwnSceneName());
    if (!load) co_return;
    load->allowSceneActivation = false;
    // Once a frame, from this one on, until the loader says only the switch is left.
    while (load->progress < kReadyProgress) {
        if (loadingBar != nullptr) loadingBar->SetFillAmount(BarFill(load->progress));
        co_await WaitNextFrame();
    }
    // Releases the hold set before the loop.
    load->allowSceneActivation = true;
}

std::string PreloadSceneController::OwnSceneName() const {
    if (!currentScene.empty()) return currentScene;
    const Scene* scene = object().scene();
    return scene != nullptr ? scene->root().name() : std::string();
}

} // namespace lumo
