#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Image;
class SceneList;

// The loading scene's controller: loads the scene listed after its own in the background, shows
// the progress on a bar and switches to it when it is ready. On the loading scene's root; the
// scene's recipe sets its fields.
class PreloadSceneController : public Component {
public:
    void Start() override;

    // The bar's fill for a load's progress: the progress, or full from 0.8 on.
    static float BarFill(float progress);

    Image* loadingBar = nullptr;      // filled 0..1 with the progress
    SceneList* sceneList = nullptr;   // null: nothing is loaded
    std::string currentScene;         // this scene's name in the list; empty: the scene's root name

    static constexpr float kFullBarProgress = 0.8f;  // the bar shows full from here on
    static constexpr float kReadyProgress = 0.9f;    // everything is built; only activation remains
    static constexpr float kStartDelay = 0.01f;      // seconds before the load starts

private:
    Routine LoadNextScene();
    std::string OwnSceneName() const;
};

} // namespace lumo
