#pragma once
#include "platform/scene/Engine.h"

#include <string>

namespace lumo {

class SceneList;

// The first scene (root "logo"): the LUMO. Tower logo fading in and out over the start-up
// background, then the switch to the scene named `nextScene`. The scene list makes the recipe;
// the engine owns the scene it builds.
class LogoScene : public SceneRecipe {
public:
    LogoScene(SceneList& scenes, std::string nextScene);

    std::string RootName() const override { return "logo"; }
    int StepCount() const override { return 1; }
    void BuildStep(Scene& scene, int step) override;

private:
    SceneList& scenes;      // where the splash finds the next scene
    std::string nextScene;  // the scene shown after the logo
};

} // namespace lumo
