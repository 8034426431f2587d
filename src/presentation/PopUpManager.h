#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"

#include <functional>
#include <vector>

namespace lumo {

class Image;
class PopUpItem;
class SceneObject;
class WelcomeBackHooks;

// Where a slide takes the stack's layer.
enum class SlideDirection { InFromBottom, OutUp, OutDown };

// One pop-up stack: a layer of the screen, with an optional dim behind it, that shows at most one
// item at a time, slides the whole layer in from below and out to the top or the bottom, and
// remembers what it shows so the back key and the features can ask whether anything is open.
// A request to show something while the layer slides out waits for the slide to end (the last
// such request wins), so a tap during the slide is neither lost nor closed by the slide's end. A
// stack that gives way to the welcome back drops requests while that screen is up.
// The play scene makes one per stack; it is usually on the layer itself but may sit anywhere.
class PopUpManager : public Component {
public:
    // The items shown now, the last one topmost (in practice 0 or 1).
    const std::vector<PopUpItem*>& CurrentlyShownPopUps() const { return currentlyShownPopUps; }

    void ShowPopUp(PopUpItem* item);
    void ShowPopUpFromBottom(PopUpItem* item);
    void HideAllPopUp();
    void HideAllPopUpAnimate();
    void HidePopUp(PopUpItem* item);
    // Hides everything at once; the delay is kept for the layout's buttons and not used.
    void HidePopUp(PopUpItem* item, float delay);
    void HidePopUpToTop(PopUpItem* item);
    void HidePopUpToBottom(PopUpItem* item);
    void TogglePopUp(PopUpItem* item);
    void ClosePopUpByIndex(int index);
    void CloseLastPopUp();
    void CloseLastPopUpToTop();
    void CloseLastPopUpToBottom();

    // Something is shown, or the layer is still on screen while a slide takes it away.
    bool IsBusy() const;
    // The layer is sliding away; a show request now waits for the slide's end.
    bool IsLeaving() const { return !finishingSlide && leavingSlide.IsActive(); }
    // Everything hidden at once and any waiting request forgotten: the stack as at the start.
    void PutAway();
    // Something was shown less than `seconds` of real time ago (the player has barely seen it).
    bool OpenedWithin(double seconds) const;

    // The object that is shown, hidden and slid as a whole: `layer`, or this component's own.
    SceneObject& Layer() const;

    void OnDestroy() override;

    bool isAnimated = false;     // ShowPopUp slides in, CloseLastPopUp slides out, TogglePopUp closes with a slide
    Image* overlay = nullptr;    // the dim behind the items; null: none
    bool isOpened = false;       // opened and not closed by an operation that clears it
    bool allowSwitchOff = false; // TogglePopUp on the item already shown closes the stack
    SceneObject* layer = nullptr; // null: this component's own object
    WelcomeBackHooks* welcomeBack = nullptr; // null: no welcome-back screen in this scene
    bool givesWayToWelcomeBack = false; // requests while the welcome back is shown are dropped
    Reaction<> onRequestDropped;        // a request was dropped for the welcome back

    static constexpr float kSlideDistance = 1280.0f; // canvas units: a full screen height
    static constexpr float kSlideSeconds = 0.1f;
    static constexpr int32_t kTutorialStepWithoutDim = 26; // the step that shows a bottom pop-up undimmed

private:
    std::vector<PopUpItem*> currentlyShownPopUps; // the last one topmost
    std::vector<TweenHandle> slides;              // running slides, ended if this component goes first
    TweenHandle leavingSlide;                     // the last slide out
    bool finishingSlide = false;                  // the slide out's end is being run
    std::function<void()> waiting;                // the request made during the slide out
    double openedAt = -1.0;                       // unscaled time of the last show; -1: none yet

    // True when the request cannot run now: it waits for the slide out, or is dropped.
    bool HoldBack(std::function<void()> request);
    void RunWaiting();
    void SetLayerShown(bool shown) const;
    void SetOverlayShown(bool shown) const;
    void Append(PopUpItem& item);
    bool Remove(PopUpItem* item);
    bool Lists(const PopUpItem* item) const;
    void CloseStack();
    // HidePopUpToTop/ToBottom: the item leaves the list at once and hides when the slide ends.
    void HidePopUpSliding(PopUpItem* item, SlideDirection direction);
    // CloseLastPopUpToTop/ToBottom: a stack of one slides away whole, a taller one loses its top.
    void CloseLastPopUpSliding(SlideDirection direction);
    // Moves the layer over 0.1 s of real time and then runs `done` (at once outside a live scene).
    void Slide(SlideDirection direction, std::function<void()> done = {});
    // Puts the layer back at its rest position.
    void ResetLayer() const;
    // The layer's height: its anchored y, or its local y when it has no rect.
    static float LayerY(const SceneObject& moved);
    static void SetLayerY(SceneObject& moved, float y);
    static void CloseDiagnostic();
};

} // namespace lumo
