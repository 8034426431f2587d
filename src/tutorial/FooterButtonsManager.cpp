#include "tutorial/FooterButtonsManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"

#include <array>
#include <optional>

namespace lumo {

// How the footer stands at one tutorial step. Covers are shown while true; an empty cell leaves
// its object as it is.
struct FooterButtonsManager::TutorialStep {
    int32_t id;
    bool infoUsable, shopUsable, prestigeUsable;
    bool infoCover, shopCover, prestigeCover;
    std::optional<bool> footerCover;
    bool renovationLesson; // the renovation lesson has started: its icon changes
};

namespace {

// The table's cells, as the tutorial's designers write them.
constexpr bool U = true;  // usable
constexpr bool L = false; // locked
constexpr bool On = true;
constexpr bool Off = false;

} // namespace

FooterButtonsManager::FooterButtonsManager(HorizontalLayoutGroup* group) : layoutGroup(group) {
    if (group != nullptr) buttonHolder = &group->object();
}

void FooterButtonsManager::ToggleButton(SceneObject& button) {
    RestoreLayout();
    if (currentActiveButton == &button) {
        // Lowered again; the group stays on and keeps it in its row.
        currentActiveButton = nullptr;
        return;
    }
    Raise(button);
}

void FooterButtonsManager::ActivateButton(SceneObject& button) {
    RestoreLayout();
    Raise(button);
}

void FooterButtonsManager::DeactivateAllButton() {
    currentActiveButton = nullptr;
    RestoreLayout();
    // Off, so nothing lays the row out again until a button is raised.
    SetLayoutEnabled(false);
}

void FooterButtonsManager::ShowTutorial(int32_t id) {
    static constexpr std::array<TutorialStep, 8> kSteps{{
        {22, L, U, L, On, Off, On, std::nullopt, false},
        {23, L, L, L, On, On, On, std::nullopt, false},
        {24, U, U, L, Off, Off, Off, std::nullopt, false},
        {25, U, U, L, Off, Off, Off, On, false},
        {27, U, U, L, Off, Off, Off, Off, false},
        {29, L, L, U, On, On, Off, Off, true},
        {30, L, L, L, On, On, On, Off, true},
        {33, U, U, U, Off, Off, Off, Off, true},
    }};
    for (const TutorialStep& step : kSteps) {
        if (step.id == id) Apply(step);
    }
}

void FooterButtonsManager::RestoreLayout() {
    SetLayoutEnabled(true);
    if (buttonHolder != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*buttonHolder);
}

void FooterButtonsManager::SetLayoutEnabled(bool enabled) {
    if (layoutGroup != nullptr) layoutGroup->SetEnabled(enabled);
}

void FooterButtonsManager::Raise(SceneObject& button) {
    // The group goes off first, or its next pass would pull the button back into the row.
    SetLayoutEnabled(false);
    currentActiveButton = &button;
    RectTransform& rect = button.MakeRect();
    rect.anchoredPosition = {rect.anchoredPosition.x, kRaisedY};
}

void FooterButtonsManager::Apply(const TutorialStep& step) {
    SetUsable(infoButton, step.infoUsable);
    SetUsable(shopButton, step.shopUsable);
    SetUsable(prestigeButton, step.prestigeUsable);
    SetShown(infoOverlay, step.infoCover);
    SetShown(shopOverlay, step.shopCover);
    SetShown(prestigeOverlay, step.prestigeCover);
    if (step.footerCover) SetShown(footerOverlay, *step.footerCover);
    if (prestigeIcon != nullptr) prestigeIcon->SetSprite(step.renovationLesson ? prestige_0 : prestige_2);
}

void FooterButtonsManager::SetUsable(Button* button, bool usable) {
    if (button != nullptr) button->SetInteractable(usable);
}

void FooterButtonsManager::SetShown(SceneObject* cover, bool shown) {
    if (cover != nullptr) cover->SetActive(shown);
}

} // namespace lumo
