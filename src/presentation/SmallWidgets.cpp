/*
 * Passes state from one control to another: from a tab row to its tabs, from a button to pointer
 * events, from one selectable or scroll view to a second. An unset pointer makes the step that
 * needs it do nothing.
 */
#include "presentation/SmallWidgets.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"

#include <algorithm>

namespace lumo {
namespace {

constexpr float kSelectedTabFont = 32.0f;
constexpr float kTabFont = 28.0f;

} // namespace

void Tab::SetActive(bool active) {
    if (text != nullptr) text->SetFontSize(active ? kSelectedTabFont : kTabFont);
    if (button != nullptr) button->SetInteractable(!active);
}

void TabViewHeader::SelectTab(const Tab* tab) {
    // Every tab is set, not just the old and the new one, so a null tab or one from outside the
    // row leaves them all unselected.
    for (Tab* t : tabs) {
        if (t != nullptr) t->SetActive(t == tab);
    }
}

bool TriggerOverride::ButtonInteractable() {
    // The flag, not the pointer, marks the search as done: an object without a button is searched
    // once and then stays silent.
    if (!looked) {
        _button = GetComponent<Button>();
        looked = true;
    }
    return _button != nullptr && _button->IsInteractable();
}

void TriggerOverride::OnPointerEnter(const PointerEvent& event) {
    if (!ButtonInteractable()) return;
    PointerEventTrigger::OnPointerEnter(event);
    Log::Info("On Enter");
}

void TriggerOverride::OnPointerDown(const PointerEvent& event) {
    if (!ButtonInteractable()) return;
    PointerEventTrigger::OnPointerDown(event);
    Log::Info("On Down");
}

void TriggerOverride::OnPointerUp(const PointerEvent& event) {
    if (!ButtonInteractable()) return;
    PointerEventTrigger::OnPointerUp(event);
    Log::Info("On Up");
}

void InteractableStateDuplicator::Start() { own = GetComponent<Selectable>(); }

void InteractableStateDuplicator::Update() {
    if (own != nullptr && target != nullptr) own->SetInteractable(target->interactable());
}

void ParallaxBackroundManager::SetSize() {
    if (source == nullptr || target == nullptr) return;
    target->SetVerticalNormalizedPosition(std::clamp(source->verticalNormalizedPosition(), 0.0f, 1.0f));
}

} // namespace lumo
