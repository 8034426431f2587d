/*
 * Slides two door pictures apart or back together and, while they are closed, copies the floor's
 * buy state, amount and price onto the doors. OpenDoor starts two tweens, and the left one's
 * completion runs OnLeftOpened, which raises onDoorOpen and sets doorOpen. The instant methods
 * finish a running slide first, so they start from settled positions.
 */
#include "tower/SlidingDoorController.h"

#include "economy/Floor.h"
#include "economy/FloorCycle.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "presentation/SfxManager.h"
#include "tower/FloorManager.h"

#include <cctype>

namespace lumo {
namespace {

// Moves by an offset, so shifts must stay paired: -300 and later +300 bring the left door back to
// its starting x. The doorOpen checks keep them paired.
void Slide(SceneObject& door, float by) {
    const Vector3 at = door.localPosition();
    door.SetLocalPosition({at.x + by, at.y, at.z});
}

} // namespace

void SlidingDoorController::Start() {
    if (floorManager == nullptr || floorManager->floor == nullptr || floorNameText == nullptr) return;
    std::string name = floorManager->floor->name;
    // The cast is needed because toupper is undefined for negative char values other than EOF.
    for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    floorNameText->SetText(std::move(name));
}

void SlidingDoorController::Update() {
    if (doorOpen || floorManager == nullptr || floorManager->floor == nullptr) return;
    const Floor& floor = *floorManager->floor;
    const bool free = FloorCycle::IsGift(floor);
    if (firstBuyButton != nullptr) {
        const Button* buy = floorManager->buyButton;
        // A gift floor can be taken even while the floor's own buy button is disabled or missing.
        firstBuyButton->SetInteractable(free || (buy != nullptr && buy->interactable()));
    }
    if (firstBuyMultibuyText != nullptr && floorManager->nextBuyText != nullptr) {
        firstBuyMultibuyText->SetText(floorManager->nextBuyText->text());
    }
    if (firstBuyText == nullptr) return;
    if (free) {
        firstBuyText->SetDisplayFree(true);
    } else if (floorManager->buyButtonText != nullptr) {
        firstBuyText->SetDisplay(floorManager->buyButtonText->currency(), false);
    }
}

void SlidingDoorController::SetDoors(Image* left, Image* right) {
    _leftDoor = left;
    _rightDoor = right;
}

void SlidingDoorController::OpenDoor() {
    // doorOpen turns true only when the slide ends, so sliding is what stops a second call from
    // stacking another relative move on the first.
    if (!doorOpen && !sliding && _leftDoor != nullptr && _rightDoor != nullptr) {
        TweenHandle left = SceneTweens::MoveLocal(_leftDoor->object(), {-slideDistance, 0.0f, 0.0f}, slideSeconds);
        TweenHandle right = SceneTweens::MoveLocal(_rightDoor->object(), {slideDistance, 0.0f, 0.0f}, slideSeconds);
        if (left.IsActive() && right.IsActive()) {
            sliding = true;
            // Clearing sliding on a kill keeps an interrupted slide from blocking later OpenDoor
            // calls.
            left.SetRelative().OnComplete([this] { OnLeftOpened(); }).OnKill([this] { sliding = false; });
            // Captured by value, so a SetDoors call during the slide does not change which door
            // gets hidden.
            Image* door = _rightDoor;
            right.SetRelative().OnComplete([door] { door->object().SetActive(false); });
        } else {
            // Outside a running scene the doors open at once.
            left.Kill();
            right.Kill();
            InstantOpenDoor();
        }
    }
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlaySpinnerStartSfx();
}

void SlidingDoorController::InstantOpenDoor() {
    FinishRunningSlides();
    // Finishing a slide has already run OnLeftOpened, so this check keeps the doors from being
    // shifted twice.
    if (doorOpen || _leftDoor == nullptr || _rightDoor == nullptr) return;
    Slide(_leftDoor->object(), -slideDistance);
    Slide(_rightDoor->object(), slideDistance);
    OnLeftOpened();
    _rightDoor->object().SetActive(false);
}

void SlidingDoorController::InstantCloseDoor() {
    FinishRunningSlides();
    if (_leftDoor == nullptr || _rightDoor == nullptr) return;
    _leftDoor->object().SetActive(true);
    _rightDoor->object().SetActive(true);
    // Doors that are not open already stand in place; shifting them would push them past each
    // other.
    if (!doorOpen) return;
    Slide(_leftDoor->object(), slideDistance);
    Slide(_rightDoor->object(), -slideDistance);
    onDoorClose();
    doorOpen = false;
}

void SlidingDoorController::OnLeftOpened() {
    // Listeners run before the flag changes, so isOpen still returns false inside them.
    onDoorOpen();
    doorOpen = true;
    if (_leftDoor != nullptr) _leftDoor->object().SetActive(false);
}

void SlidingDoorController::FinishRunningSlides() {
    // A slide still under way ends where it was going, so the doors never stop half open.
    if (!sliding) return;
    if (_leftDoor != nullptr) SceneTweens::Kill(_leftDoor->object(), true);
    if (_rightDoor != nullptr) SceneTweens::Kill(_rightDoor->object(), true);
    sliding = false;
}

} // namespace lumo
