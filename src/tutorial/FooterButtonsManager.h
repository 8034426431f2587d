#pragma once
#include "platform/scene/Component.h"
#include "presentation/BackKeyTargets.h"

#include <cstdint>
#include <string>

namespace lumo {

class Button;
class HorizontalLayoutGroup;
class Image;
class SceneObject;

// Runs the footer menu at the foot of the tower screen (information, shop and renovation): it
// raises the button of the open screen and, for the tutorial, locks, unlocks and covers the three
// buttons step by step. Sits beside the footer's layout group, which it is created with; the back
// key lowers every button through it when it closes a footer screen.
class FooterButtonsManager : public Component, public FooterButtonsTarget {
public:
    // The group that lays the buttons out; its object is the row's box.
    explicit FooterButtonsManager(HorizontalLayoutGroup* layoutGroup);

    // Raises `button`, or lowers it when it is the raised one.
    void ToggleButton(SceneObject& button);
    // Raises `button`, whatever is raised.
    void ActivateButton(SceneObject& button);
    // Lowers every button and leaves the layout group off.
    void DeactivateAllButton() override;
    // Locks, unlocks and covers the buttons for a tutorial step; a step the footer has no part in
    // changes nothing.
    void ShowTutorial(int32_t id);

    // How high a raised button stands: its anchored y.
    static constexpr float kRaisedY = -50.0f;

    HorizontalLayoutGroup* layoutGroup = nullptr; // lays the buttons out side by side
    SceneObject* buttonHolder = nullptr;          // the layout group's own box
    SceneObject* currentActiveButton = nullptr;   // the raised button; null: none
    Button* infoButton = nullptr;
    Button* shopButton = nullptr;
    Button* prestigeButton = nullptr;
    SceneObject* footerOverlay = nullptr;         // dim cover over the whole footer
    SceneObject* infoOverlay = nullptr;           // dim covers over each button
    SceneObject* shopOverlay = nullptr;
    SceneObject* prestigeOverlay = nullptr;
    Image* prestigeIcon = nullptr;                // the renovation button's icon
    std::string prestige_0;                       // the icon once the renovation lesson has started
    std::string prestige_1;                       // authored beside the others; nothing shows it
    std::string prestige_2;                       // the icon before the renovation lesson

private:
    struct TutorialStep;

    // Turns the group on and lays every button back at its place.
    void RestoreLayout();
    void SetLayoutEnabled(bool enabled);
    void Raise(SceneObject& button);
    void Apply(const TutorialStep& step);
    static void SetUsable(Button* button, bool usable);
    static void SetShown(SceneObject* cover, bool shown);
};

} // namespace lumo
