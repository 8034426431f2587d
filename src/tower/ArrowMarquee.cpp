#include "tower/ArrowMarquee.h"

#include "economy/Floor.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "tower/FloorManager.h"

namespace lumo {
namespace {

// Cycles at or below this length pay once a second; their bar would only flicker.
constexpr float kFastestCycle = 0.2f;

} // namespace

void ArrowMarquee::Start() {
    // Arrows handed over before the first frame are already running.
    if (arrows == nullptr || marquee.IsActive()) return;
    originPos = arrows->localPosition();
    StartRun();
}

void ArrowMarquee::Update() {
    if (arrows == nullptr) return;
    const Floor* floor = floorManager != nullptr ? floorManager->floor : nullptr;
    const bool running = floor != nullptr && floor->Duration() <= kFastestCycle && !floorManager->Idle();
    if (arrows->activeSelf() != running) arrows->SetActive(running);
}

void ArrowMarquee::OnDestroy() { StopRun(); }

void ArrowMarquee::Arrows(SceneObject* newArrows) {
    StopRun();
    if (arrows != nullptr) arrows->SetActive(false);
    arrows = newArrows;
    if (arrows == nullptr) return;
    originPos = arrows->localPosition();
    StartRun();
}

void ArrowMarquee::StartRun() {
    marquee = SceneTweens::MoveLocal(*arrows, {distance, 0.0f, 0.0f}, speed);
    SceneObject* strip = arrows;
    const Vector3 rest = originPos;
    marquee.SetRelative().SetEase(Ease::Linear).SetLoops(-1, LoopType::Restart).OnKill([strip, rest] {
        // A killed run puts the arrows back where they rest.
        strip->SetLocalPosition(rest);
    });
}

void ArrowMarquee::StopRun() {
    marquee.Kill();
    marquee = {};
}

} // namespace lumo
