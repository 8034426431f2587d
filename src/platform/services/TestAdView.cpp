#include "platform/services/TestAdView.h"

#include "platform/scene/Scene.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace lumo {
namespace {

constexpr Color kTextColour{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Vector2 kTopRight{1.0f, 1.0f};
constexpr Vector2 kCornerInset{-24.0f, -24.0f};
constexpr Vector2 kCloseSize{72.0f, 72.0f};
constexpr Vector2 kCountdownSize{96.0f, 96.0f};

} // namespace

TestAdView* TestAdView::Create(Scene& scene, bool closableAtOnce) {
    SceneObject* object = MakeStretchedObject(scene.root(), kObjectName);
    auto* view = object->AddComponent<TestAdView>();
    view->Build(closableAtOnce);
    return view;
}

TestAdView::~TestAdView() {
    if (onGone) onGone();
}

void TestAdView::Build(bool closableAtOnce) {
    SceneObject& self = object();
    // The backdrop takes every press: nothing of the game beneath can be touched during the ad.
    AddImage(self, kBackdrop)->raycastTarget = true;

    SceneObject* titleObject = MakeRectObject(self, "title", {0.5f, 1.0f}, {0.5f, 1.0f}, {0.5f, 1.0f}, {0.0f, -140.0f},
                                              {600.0f, 120.0f});
    title = AddLabel(*titleObject, kTitle, 96.0f, kTextColour);
    title->SetBold(true);
    title->raycastTarget = false;

    // The seconds left sit large on a dark round plate: an advert's own pictures can be of any colour.
    SceneObject* countdownObject =
        MakeRectObject(self, "countdown", kTopRight, kTopRight, kTopRight, kCornerInset, kCountdownSize);
    AddImage(*countdownObject, kCountdownPlate)->raycastTarget = false;
    countdown = AddLabel(*MakeStretchedObject(*countdownObject, "seconds"), "", 52.0f, kTextColour);
    countdown->SetBold(true);
    // Presses go through the texts to the backdrop (or, once shown, the button in the same place).
    countdown->raycastTarget = false;

    SceneObject* closeObject = MakeRectObject(self, "close", kTopRight, kTopRight, kTopRight, kCornerInset, kCloseSize);
    close = AddButton(*closeObject, kCloseSprite, [this] { onClose(); });
    // Closable early (tests): the button is there from the start and the countdown keeps running.
    closeObject->SetActive(closableAtOnce);
}

void TestAdView::ShowSecondsLeft(float seconds) {
    if (countdown == nullptr) return;
    const auto whole = static_cast<long>(std::ceil(std::max(seconds, 0.0f)));
    countdown->SetText(std::to_string(whole));
}

void TestAdView::ShowCloseButton() {
    if (close == nullptr) return;
    close->object().SetActive(true);
    // The plate goes with its seconds.
    SceneObject* plate = countdown->object().parent();
    (plate != nullptr ? plate : &countdown->object())->SetActive(false);
}

bool TestAdView::closeButtonShown() const { return close != nullptr && close->object().activeSelf(); }

void TestAdView::StayOnTop() {
    SceneObject* parent = object().parent();
    if (parent != nullptr && parent->children().back().get() != &object()) object().SetAsLastSibling();
}

void TestAdView::PressBack() {
    if (closeButtonShown()) onClose();
}

void TestAdView::OnEnable() {
    taken = UiSystem::Of(engine());
    if (taken != nullptr) takeHandle = taken->TakeInput([this] { PressBack(); });
}

void TestAdView::OnDisable() {
    // The interface system may already be gone (it is destroyed before the engine's scene).
    if (taken != nullptr && UiSystem::Of(engine()) == taken) taken->ReleaseInput(takeHandle);
    taken = nullptr;
}

} // namespace lumo
