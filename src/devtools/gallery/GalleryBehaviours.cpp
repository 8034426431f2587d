/*
 * Small scene behaviours that each exercise one part of the platform: tweens, a physics wheel with
 * trigger contacts, a walking figure and one-shot sounds. The Play and Spin methods start an
 * action, while the update and contact methods carry it on from step to step. Linked objects are
 * checked for null before use, so a partly wired demo still runs.
 */
#include "devtools/gallery/GalleryBehaviours.h"

#include "platform/audio/AudioDevice.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/physics/Contact2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/scene/Time.h"
#include "platform/ui/Label.h"

#include <algorithm>

namespace lumo {

void EaseDemo::Play() {
    if (box == nullptr) return;
    // A repeated press must end the running tween first, or two would move the same box. Resetting
    // x then starts each play from the same place.
    SceneTweens::Kill(*box);
    RectTransform& rect = box->MakeRect(); // the tween below makes it a rect in any case
    rect.anchoredPosition.x = 0.0f;
    // Two yoyo loops are one trip out and one back, so the box ends where it began.
    SceneTweens::MoveAnchored(*box, {travel, rect.anchoredPosition.y}, 0.9f)
        .SetEase(ease)
        .SetLoops(2, LoopType::Yoyo);
}

void WheelSpinner::Spin() {
    if (spinning() || wheel == nullptr) return;
    // At most 12 degrees a fixed step, so no pin can jump past the pointer between two steps.
    speed = 600.0f;
    if (status != nullptr) status->SetText("Berputar…");
}

void WheelSpinner::FixedUpdate() {
    if (wheel == nullptr || speed <= 0.0f) return;
    // Clamping makes the speed land on exactly 0, which the test below relies on. That last step
    // still sets the wheel's velocity to zero and writes the count; later steps return early, so
    // the text is set once.
    speed = std::max(0.0f, speed - deceleration * time().fixedDeltaTime);
    // Clockwise is negative in a y-up world.
    wheel->SetAngularVelocity(-speed);
    if (speed == 0.0f && status != nullptr) status->SetText("Berhenti - " + std::to_string(ticks) + " pin");
}

// Counts a pin as it leaves the trigger, so one pin gives one tick however long it overlaps.
void WheelSpinner::OnTriggerExit2D(const Contact2D& contact) {
    if (contact.otherTag != "Pin" || !spinning()) return;
    ++ticks;
    if (audio != nullptr && !tick.IsEmpty()) audio->PlayOneShot(tick, 0.6f);
}

void Walker::Start() {
    // The starting position becomes the middle of the walk.
    startX = object().rect() != nullptr ? object().rect()->anchoredPosition.x : object().localPosition().x;
    if (figure != nullptr) figure->SetAnimation(0, "jalan-kedip", true);
}

void Walker::Update() {
    RectTransform* r = object().rect();
    if (r == nullptr || figure == nullptr) return;
    r->anchoredPosition.x += static_cast<float>(direction) * pace * time().deltaTime;
    if (r->anchoredPosition.x > startX + halfWidth || r->anchoredPosition.x < startX - halfWidth) {
        direction = -direction;
        // Without putting the figure back on the edge, a shorter next frame could leave it outside
        // and turn it round again. With startX 0 and halfWidth 100, a step to 103 is set back to
        // 100.
        r->anchoredPosition.x = std::clamp(r->anchoredPosition.x, startX - halfWidth, startX + halfWidth);
    }
    figure->SetFlipX(direction < 0);
}

void SoundButton::Play() {
    // Counts every press, even when there is no sound to play.
    ++plays;
    if (audio != nullptr && !clip.IsEmpty()) audio->PlayOneShot(clip, 0.8f);
    if (counter != nullptr) counter->SetText("Bunyi ×" + std::to_string(plays));
}

} // namespace lumo
