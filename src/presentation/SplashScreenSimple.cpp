#include "presentation/SplashScreenSimple.h"

#include "platform/Log.h"
#include "platform/scene/SceneList.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"

namespace lumo {

void SplashScreenSimple::Start() {
    if (logo == nullptr) {
        SwitchToNextScene();
        return;
    }
    const float authoredAlpha = logo->color().a;
    logo->SetAlpha(0.0f);
    UiTweens::Fade(*logo, authoredAlpha, fadeTime);
    // Scheduled now, so the fade out starts delayTime after the fade in did, whatever the frames.
    // The fade out eases in: the logo stays on until the last moment and the loading screen's own
    // logo follows at once, instead of an empty sky for the last third of the fade.
    UiTweens::Fade(*logo, 0.0f, fadeTime)
        .SetDelay(delayTime)
        .SetEase(Ease::InCubic)
        .OnComplete([this] { SwitchToNextScene(); });
}

void SplashScreenSimple::SwitchToNextScene() const {
    if (sceneList == nullptr) {
        Log::Warning("SplashScreenSimple: no scene list to find " + nextScene + " in");
        return;
    }
    sceneList->SwitchTo(nextScene);
}

} // namespace lumo
