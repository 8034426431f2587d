#pragma once
#include "platform/scene/Engine.h"

#include <filesystem>
#include <string>

namespace lumo {

class AudioDevice;

// The developers' widget gallery: one portrait screen with every widget of the engine - rich
// text with inline sprites, buttons starting tweens of several eases, a 200-row scroll list, a
// walking and blinking figure, a Box2D lucky wheel whose pins click on the pointer, a filled bar,
// a toggle, a fading panel and a sound button. It is also the screenshot test's fixture. The
// program owns the recipe; the engine owns the scene it builds.
class GalleryScene : public SceneRecipe {
public:
    GalleryScene(std::filesystem::path dataFolder, AudioDevice* audio);

    std::string RootName() const override { return "gallery"; }
    int StepCount() const override;
    void BuildStep(Scene& scene, int step) override;

    static constexpr int kListRows = 200;

private:
    void BuildBackdrop(SceneObject& root);
    void BuildRichText(SceneObject& root);
    void BuildTweenButtons(SceneObject& root);
    void BuildList(SceneObject& root);
    void BuildFigure(SceneObject& root);
    void BuildWheel(SceneObject& root);
    void BuildControls(SceneObject& root);

    std::filesystem::path data; // the game's data folder (skeletons are read from it)
    AudioDevice* audio;         // null: the gallery is silent
};

} // namespace lumo
