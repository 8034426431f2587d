#pragma once
// A stand-in scene for the start-up tests: a root of the given name built in `steps` steps, each
// adding one object, so the background loader's progress moves in known amounts.
#include "platform/scene/Engine.h"
#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"

#include <string>

namespace lumo::testing {

class SteppedRecipe final : public SceneRecipe {
public:
    SteppedRecipe(std::string root, int steps, int* built = nullptr) : rootName(std::move(root)), count(steps), builds(built) {}

    std::string RootName() const override { return rootName; }
    int StepCount() const override { return count; }
    void BuildStep(Scene& scene, int step) override {
        scene.root().AddChild("part-" + std::to_string(step));
        if (builds != nullptr) ++*builds;
    }

private:
    std::string rootName;
    int count;              // steps to build
    int* builds = nullptr;  // counts the steps built, when given
};

} // namespace lumo::testing
