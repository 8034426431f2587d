#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Image;
class SceneList;

// The logo scene's controller: fades the logo in, holds it, fades it out and then switches to the
// scene named nextScene. On the logo scene's root; the scene's recipe sets its fields.
class SplashScreenSimple : public Component {
public:
    void Start() override;

    Image* logo = nullptr;
    std::string nextScene;
    float fadeTime = 1.0f;            // seconds of the fade in, and of the fade out
    float delayTime = 2.0f;           // seconds from the start until the fade out begins
    SceneList* sceneList = nullptr;   // where nextScene is found; null: the logo stays

private:
    void SwitchToNextScene() const;
};

} // namespace lumo
