/*
 * Keeps a list of shown items in step with a layer and its dim, switching objects on and off and
 * moving the layer with tweens. Show requests first pass HoldBack, which can drop them or store
 * one for later; otherwise the old items are cleared, the layer is switched on and the new item is
 * appended. Closing takes items off the list and hides the layer, either directly or in the
 * callback of an outward slide. That callback puts the layer back at rest, then runs the stored
 * request. isOpened is tracked apart from the list, so a replacement can be told from a first
 * opening.
 */
#include "presentation/PopUpManager.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/BackKeyTargets.h"
#include "presentation/PopUpItem.h"
#include "presentation/TutorialHooks.h"

#include <algorithm>

namespace lumo {
namespace {

// Gives null when the object has no scene or the scene has no engine; Slide then jumps straight to
// its end position.
TweenManager* TweensOf(const SceneObject& object) {
    Scene* scene = object.scene();
    Engine* engine = scene != nullptr ? scene->engine() : nullptr;
    return engine != nullptr ? &engine->tweens() : nullptr;
}

// The bottom pop-up of this tutorial step is shown without its dim.
bool TutorialHidesDim() {
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    return tutorial != nullptr && tutorial->isTutorial() &&
           tutorial->tutorialState() == PopUpManager::kTutorialStepWithoutDim;
}

} // namespace

SceneObject& PopUpManager::Layer() const { return layer != nullptr ? *layer : object(); }

bool PopUpManager::IsBusy() const { return !currentlyShownPopUps.empty() || Layer().activeSelf(); }

// With an item opened at 10.0 s and the clock at 10.3 s, asking for 0.5 gives true and asking for
// 0.2 gives false. An empty stack gives false however recent the last show was.
bool PopUpManager::OpenedWithin(double seconds) const {
    return !currentlyShownPopUps.empty() && openedAt >= 0.0 && time().unscaledTime - openedAt < seconds;
}

// The waiting request is cleared first, so a slide's end finds nothing to run. ResetLayer is
// needed because HideAllPopUp hides the layer without moving it.
void PopUpManager::PutAway() {
    waiting = nullptr;
    HideAllPopUp();
    ResetLayer();
    isOpened = false;
}

// The welcome-back test comes before the slide test, so a request made while that screen is up is
// dropped and not stored. Storing overwrites an earlier request.
bool PopUpManager::HoldBack(std::function<void()> request) {
    if (givesWayToWelcomeBack && welcomeBack != nullptr &&
        (welcomeBack->IsWelcomeBackUIShown() || welcomeBack->IsMultiplyPopUpShown())) {
        Log::Info("Pop up request dropped: the welcome back comes first");
        onRequestDropped.Invoke();
        return true;
    }
    if (!IsLeaving()) return false;
    waiting = std::move(request);
    return true;
}

// The request is moved to a local and the member cleared before the call, so a request stored
// during the call is kept and the running function is not overwritten.
void PopUpManager::RunWaiting() {
    if (!waiting) return;
    const std::function<void()> request = std::move(waiting);
    waiting = nullptr;
    request();
}

void PopUpManager::ShowPopUp(PopUpItem* item) {
    if (item == nullptr) return;
    // The stored lambda calls the whole method again, so the welcome-back test is repeated when
    // the slide ends. The item must still exist then, as only its pointer is kept.
    if (HoldBack([this, item] { ShowPopUp(item); })) return;
    HideAllPopUp();
    SetLayerShown(true);
    // A stack that is already open (one item replacing another) does not slide again.
    if (isAnimated && currentlyShownPopUps.empty() && !isOpened) Slide(SlideDirection::InFromBottom);
    SetOverlayShown(true);
    isOpened = true;
    Append(*item);
}

// Slides in on each call, whatever isAnimated and isOpened say, even when it replaces an item.
void PopUpManager::ShowPopUpFromBottom(PopUpItem* item) {
    if (item == nullptr) return;
    if (HoldBack([this, item] { ShowPopUpFromBottom(item); })) return;
    HideAllPopUp();
    SetLayerShown(true);
    Slide(SlideDirection::InFromBottom);
    // HideAllPopUp has already switched the dim off, so skipping this call leaves it off.
    if (!TutorialHidesDim()) SetOverlayShown(true);
    isOpened = true;
    Append(*item);
}

// Leaves isOpened alone: ShowPopUp calls this first and then reads the flag to decide whether to
// slide.
void PopUpManager::HideAllPopUp() {
    Log::Info("Hide All Pop Up 2");
    for (PopUpItem* shown : currentlyShownPopUps) shown->ShowPopUp(false);
    currentlyShownPopUps.clear();
    SetOverlayShown(false);
    SetLayerShown(false);
}

// The list empties at once but the layer stays active until the slide ends, so IsBusy stays true
// meanwhile.
void PopUpManager::HideAllPopUpAnimate() {
    for (PopUpItem* shown : currentlyShownPopUps) shown->ShowPopUp(false);
    currentlyShownPopUps.clear();
    Slide(SlideDirection::OutDown, [this] {
        ResetLayer();
        SetOverlayShown(false);
        SetLayerShown(false);
    });
}

// The layer and dim go only when the last item has left the list. The item itself is hidden even
// if it was not listed.
void PopUpManager::HidePopUp(PopUpItem* item) {
    if (item == nullptr) return;
    Remove(item);
    if (currentlyShownPopUps.empty()) {
        SetLayerShown(false);
        SetOverlayShown(false);
        CloseDiagnostic();
        isOpened = false;
    }
    item->ShowPopUp(false);
}

void PopUpManager::HidePopUp(PopUpItem* item, float /*delay*/) {
    if (item == nullptr) return;
    Remove(item);
    SetLayerShown(false);
    SetOverlayShown(false);
    item->ShowPopUp(false);
}

void PopUpManager::HidePopUpToTop(PopUpItem* item) { HidePopUpSliding(item, SlideDirection::OutUp); }

void PopUpManager::HidePopUpToBottom(PopUpItem* item) { HidePopUpSliding(item, SlideDirection::OutDown); }

// Tapping the listed item closes the stack if allowSwitchOff is set; otherwise the item is shown
// again, like any other.
void PopUpManager::TogglePopUp(PopUpItem* item) {
    if (item == nullptr) return;
    if (HoldBack([this, item] { TogglePopUp(item); })) return;
    if (!currentlyShownPopUps.empty()) {
        if (allowSwitchOff && Lists(item)) {
            CloseStack();
            return;
        }
        Log::Info("Hide All Pop Up 1");
        HideAllPopUp();
    }
    ShowPopUp(item);
}

// Hides and unlists one item; the layer, dim and isOpened are left to the caller. An index out of
// range, such as -1 for the top of an empty list, does nothing.
void PopUpManager::ClosePopUpByIndex(int index) {
    if (index < 0 || static_cast<size_t>(index) >= currentlyShownPopUps.size()) return;
    const auto at = currentlyShownPopUps.begin() + index;
    (*at)->ShowPopUp(false);
    currentlyShownPopUps.erase(at);
}

void PopUpManager::CloseLastPopUp() {
    if (currentlyShownPopUps.empty()) return;
    ClosePopUpByIndex(static_cast<int>(currentlyShownPopUps.size()) - 1);
    if (!currentlyShownPopUps.empty()) return;
    if (isAnimated) {
        Slide(SlideDirection::OutDown, [this] {
            ResetLayer();
            SetLayerShown(false);
            SetOverlayShown(false);
        });
    } else {
        SetLayerShown(false);
        SetOverlayShown(false);
    }
    CloseDiagnostic();
    isOpened = false;
}

void PopUpManager::CloseLastPopUpToTop() { CloseLastPopUpSliding(SlideDirection::OutUp); }

void PopUpManager::CloseLastPopUpToBottom() { CloseLastPopUpSliding(SlideDirection::OutDown); }

void PopUpManager::OnDestroy() {
    // A layer that outlives its manager must not call back into it.
    for (TweenHandle& slide : slides) slide.Kill();
    slides.clear();
}

void PopUpManager::SetLayerShown(bool shown) const { Layer().SetActive(shown); }

void PopUpManager::SetOverlayShown(bool shown) const {
    if (overlay != nullptr) overlay->object().SetActive(shown);
}

// Callers switch the layer on before this. The time stamped here is what OpenedWithin measures
// from.
void PopUpManager::Append(PopUpItem& item) {
    openedAt = time().unscaledTime;
    currentlyShownPopUps.push_back(&item);
    item.ShowPopUp(true);
}

bool PopUpManager::Remove(PopUpItem* item) {
    const auto found = std::find(currentlyShownPopUps.begin(), currentlyShownPopUps.end(), item);
    if (found == currentlyShownPopUps.end()) return false;
    currentlyShownPopUps.erase(found);
    return true;
}

bool PopUpManager::Lists(const PopUpItem* item) const {
    return std::find(currentlyShownPopUps.begin(), currentlyShownPopUps.end(), item) != currentlyShownPopUps.end();
}

// TogglePopUp's switch-off: the whole stack closes, and waiting offline earnings take its place.
void PopUpManager::CloseStack() {
    if (overlay != nullptr && isAnimated) {
        HideAllPopUpAnimate();
    } else {
        HideAllPopUp();
    }
    CloseDiagnostic();
    isOpened = false;
    if (welcomeBack != nullptr && welcomeBack->WelcomeBackCondition()) welcomeBack->onHasSave();
}

void PopUpManager::HidePopUpSliding(PopUpItem* item, SlideDirection direction) {
    if (item == nullptr) return;
    Remove(item);
    // The callback holds a plain pointer to the item, so the item must outlive the slide.
    Slide(direction, [this, item] {
        ResetLayer();
        SetOverlayShown(false);
        item->ShowPopUp(false);
        SetLayerShown(false);
    });
}

void PopUpManager::CloseLastPopUpSliding(SlideDirection direction) {
    if (currentlyShownPopUps.empty()) return;
    if (currentlyShownPopUps.size() != 1) {
        ClosePopUpByIndex(static_cast<int>(currentlyShownPopUps.size()) - 1);
        return;
    }
    // Already on its way out (a second close within the slide): one slide closes it.
    if (IsLeaving()) return;
    // The item stays listed until the slide ends, so a count taken meanwhile still sees it.
    Slide(direction, [this] {
        ResetLayer();
        // The index is worked out when the slide ends, not when it starts. If the list was emptied
        // meanwhile, it is 0 - 1 = -1 and ClosePopUpByIndex ignores it.
        ClosePopUpByIndex(static_cast<int>(currentlyShownPopUps.size()) - 1);
        SetOverlayShown(false);
        SetLayerShown(false);
    });
    CloseDiagnostic();
    isOpened = false;
}

// The layer's y runs from -1280 to 0 on the way in, and from wherever it stands to 1280 or -1280
// on the way out.
void PopUpManager::Slide(SlideDirection direction, std::function<void()> done) {
    const bool in = direction == SlideDirection::InFromBottom;
    const float end = direction == SlideDirection::OutUp ? kSlideDistance : in ? 0.0f : -kSlideDistance;
    SceneObject* moved = &Layer();
    TweenManager* tweens = TweensOf(*moved);
    if (in) SetLayerY(*moved, -kSlideDistance);
    if (tweens == nullptr) {
        // Outside a live scene nothing animates: the slide ends at once.
        SetLayerY(*moved, end);
        if (done) done();
        return;
    }
    // Finished handles are dropped before a new one is added, so the list does not grow with each
    // opening.
    std::erase_if(slides, [](const TweenHandle& slide) { return !slide.IsActive(); });
    TweenHandle slide =
        tweens->To([moved] { return LayerY(*moved); }, [moved](float y) { SetLayerY(*moved, y); }, end, kSlideSeconds);
    slide.SetEase(in ? Ease::OutQuad : Ease::InQuad).SetUpdate(true).SetTarget(moved);
    if (in) {
        if (done) slide.OnComplete(std::move(done));
    } else {
        // The slide's own end first, then what was asked for meanwhile.
        slide.OnComplete([this, done = std::move(done)] {
            // While this flag is set IsLeaving is false, so the waiting request runs now;
            // otherwise HoldBack could store it again.
            finishingSlide = true;
            if (done) done();
            RunWaiting();
            finishingSlide = false;
        });
        // Only outward slides are recorded here, so a slide in does not hold requests back.
        leavingSlide = slide;
    }
    slides.push_back(slide);
}

// An outward slide ends a full 1280 units off. Without this reset, a later show that does not
// slide would leave the layer there, since it sets no position.
void PopUpManager::ResetLayer() const {
    SceneObject& moved = Layer();
    RectTransform* rect = moved.rect();
    if (rect == nullptr) {
        moved.SetLocalPosition({});
        return;
    }
    // A rect's rest is its anchored origin, at depth 0.
    rect->anchoredPosition = {};
    Vector3 p = moved.localPosition();
    p.z = 0.0f;
    moved.SetLocalPosition(p);
}

float PopUpManager::LayerY(const SceneObject& moved) {
    return moved.rect() != nullptr ? moved.rect()->anchoredPosition.y : moved.localPosition().y;
}

// Must pick the same coordinate as LayerY, because the tween reads through one and writes through
// the other. Only y changes.
void PopUpManager::SetLayerY(SceneObject& moved, float y) {
    if (RectTransform* rect = moved.rect()) {
        rect->anchoredPosition.y = y;
        return;
    }
    Vector3 p = moved.localPosition();
    p.y = y;
    moved.SetLocalPosition(p);
}

void PopUpManager::CloseDiagnostic() { Log::Info("Close Pop Up"); }

} // namespace lumo
