#pragma once
#include "platform/scene/Engine.h"

namespace lumo {

class SceneList;

// The loading scene (root "loading"): the start-up background, the logo small at the top, a bar
// that fills as the next scene of the list is built in the background, and "Memuat..." under it.
// The scene list makes the recipe; the engine owns the scene it builds.
class LoadingScene : public SceneRecipe {
public:
    explicit LoadingScene(SceneList& scenes);

    std::string RootName() const override { return "loading"; }
    int StepCount() const override { return 1; }
    void BuildStep(Scene& scene, int step) override;

private:
    SceneList& scenes; // where the controller finds the scene after this one
};

} // namespace lumo
