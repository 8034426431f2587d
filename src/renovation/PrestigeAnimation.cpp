#include "renovation/PrestigeAnimation.h"

#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTweens.h"
#include "renovation/RenovCrewController.h"
#include "tower/TowerManager.h"

namespace lumo {
namespace {

PrestigeAnimation* gInstance = nullptr;

} // namespace

PrestigeAnimation::~PrestigeAnimation() {
    if (gInstance == this) gInstance = nullptr;
}

PrestigeAnimation* PrestigeAnimation::Instance() { return gInstance; }

void PrestigeAnimation::OnEnable() {
    gInstance = this;
    if (remembered || towerScroller == nullptr) return;
    towerNormalizedPos = towerScroller->verticalNormalizedPosition();
    remembered = true;
}

void PrestigeAnimation::OnDestroy() {
    // The sequence's callbacks point at this component.
    sequence.Kill();
}

void PrestigeAnimation::StartAnimation() {
    if (playing) {
        // A renovation confirmed again while the scene plays: drop the running scene and start
        // over from the state before it, so the new one is played in full.
        sequence.Kill();
        ResetScene();
    }
    if (prestigeCanvas != nullptr) prestigeCanvas->SetActive(true);
    Engine* e = engine();
    if (e == nullptr) {
        // Outside a live scene nothing animates: the scene is over at once.
        Log::Warning("PrestigeAnimation: not in a live scene; the renovation scene is skipped");
        onCovered();
        FinishAnimation();
        return;
    }
    playing = true;
    // Scaled game time, like the tower's opening scroll that follows it.
    sequence = e->tweens().CreateSequence();
    sequence.AppendInterval(startDelay);
    AppendFade(1.0f, fadeInDur, fadeInEasing, [this] { ShowRenovationView(); });
    AppendFade(0.0f, fadeOutDur, fadeOutEasing, {});
    AppendPan();
    sequence.AppendInterval(panningStayDur);
    AppendFade(1.0f, fadeInDur, fadeOutEasing, {});
    sequence.SetTarget(this);
    sequence.OnComplete([this] { FinishAnimation(); });
}

void PrestigeAnimation::AppendFade(float alpha, float duration, Ease ease, std::function<void()> done) {
    if (overlay == nullptr) {
        // No overlay to fade: the scene keeps its timing all the same.
        sequence.AppendInterval(duration);
        if (done) sequence.AppendCallback(std::move(done));
        return;
    }
    TweenHandle fade = UiTweens::Fade(*overlay, alpha, duration);
    fade.SetEase(ease);
    if (done) fade.OnComplete(std::move(done));
    sequence.Append(fade);
}

void PrestigeAnimation::AppendPan() {
    if (towerScroller == nullptr) {
        sequence.AppendInterval(panningDur);
        return;
    }
    // A vertical view: only its vertical position moves, up to the top.
    const Vector2 top{towerScroller->horizontalNormalizedPosition(), 1.0f};
    TweenHandle pan = UiTweens::NormalizedPosition(*towerScroller, top, panningDur);
    pan.SetEase(panningEasing);
    sequence.Append(pan);
}

void PrestigeAnimation::ShowRenovationView() {
    if (towerScroller != nullptr) towerScroller->object().SetActive(true);
    if (redCrew != nullptr) redCrew->StartAtasSequences();
    if (whiteCrew != nullptr) whiteCrew->StartBawahSequences();
    onCovered();
}

void PrestigeAnimation::FinishAnimation() {
    playing = false;
    sequence = {};
    ResetScene();
    if (towerManager != nullptr) towerManager->StartScrollingAnimation();
    onFinished();
}

void PrestigeAnimation::ResetScene() {
    // Hiding the view also stops the crews: their routines end with their objects' activity.
    if (towerScroller != nullptr) towerScroller->object().SetActive(false);
    if (overlay != nullptr) overlay->SetAlpha(0.0f);
    if (towerScroller != nullptr) towerScroller->SetVerticalNormalizedPosition(towerNormalizedPos);
    if (prestigeCanvas != nullptr) prestigeCanvas->SetActive(false);
}

} // namespace lumo
