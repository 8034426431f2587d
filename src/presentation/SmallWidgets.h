#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/PointerEventTrigger.h"

#include <vector>

namespace lumo {

class Button;
class Label;
class ScrollView;
class Selectable;

// One tab of a tab row: its button and (optionally) its label. The selected tab is larger and
// cannot be pressed again. Owned by its scene object; the row holds pointers.
class Tab : public Component {
public:
    void SetActive(bool active);

    Button* button = nullptr;
    Label* text = nullptr; // may be absent
};

// A row of tabs of which one is selected; its tab buttons call SelectTab.
class TabViewHeader : public Component {
public:
    void SelectTab(const Tab* tab);

    std::vector<Tab*> tabs;
};

// A pointer-event trigger that stays silent while the button on its object is not interactable.
class TriggerOverride : public PointerEventTrigger {
public:
    void OnPointerEnter(const PointerEvent& event) override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

private:
    bool ButtonInteractable();

    Button* _button = nullptr; // found on first use and kept
    bool looked = false;
};

// Mirrors another control's interactable state onto the control on its own object every frame.
class InteractableStateDuplicator : public Component {
public:
    void Start() override;
    void Update() override;

    Selectable* target = nullptr;
private:
    Selectable* own = nullptr; // taken when it first becomes active
};

// Keeps a background scroll view at the same vertical position as the one it follows, held at
// its ends while the source over-scrolls. Bound to the source's scroll event.
class ParallaxBackroundManager : public Component {
public:
    void SetSize();

    ScrollView* source = nullptr;
    ScrollView* target = nullptr;
};

} // namespace lumo
