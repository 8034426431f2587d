// Contact reports whose callbacks tear things down: the other side, their own object, the whole
// wheel, the scene. Nothing may be touched after it is gone (AddressSanitizer watches).
#include "WheelScene.h"

#include "platform/Log.h"

#include <algorithm>

namespace lumo {
namespace {

class ContactSafetyTest : public WheelScene {
protected:
    void SetUp() override {
        BuildWheel(true);
        BuildPointer(PointerBody::StaticSensor);
        pointer->SetContactTagFilter("Pin");
    }
};

TEST_F(ContactSafetyTest, ACallbackMayDestroyThePinItTouched) {
    pointerLog->onContact = [](const ReceivedContact& r) {
        if (r.kind == ContactKind::TriggerEnter) r.other->object().Destroy();
    };
    Turn(1);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerEnter, "Pin"), 8);
    // Each pin's exit comes from its removal, after it is gone: the tag is kept, the collider not.
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit, "Pin"), 8);
    for (const ReceivedContact& r : pointerLog->received) {
        if (r.kind == ContactKind::TriggerExit) {
            EXPECT_EQ(r.other, nullptr);
        }
    }
    // The rim and the eight bumps are left on the wheel.
    EXPECT_EQ(wheelBody->attachedColliders().size(), 9u);
    EXPECT_EQ(world.bodyCount(), 2);
}

TEST_F(ContactSafetyTest, ACallbackMayDestroyItsOwnObject) {
    // The pointer's logs go with it, so the counts live here.
    int firstHeard = 0;
    int secondHeard = 0;
    pointer->object().AddComponent<ContactLog>()->onContact = [&](const ReceivedContact&) { ++secondHeard; };
    pointerLog->onContact = [&](const ReceivedContact&) {
        ++firstHeard;
        pointer->object().Destroy();
    };
    Turn(1);
    // The first report ends the pointer: the receiver after it on the object hears nothing.
    EXPECT_EQ(firstHeard, 1);
    EXPECT_EQ(secondHeard, 0);
    // The pin's side heard the enter, and the exit once the pointer was removed.
    std::vector<ReceivedContact> pinSide;
    for (const ReceivedContact& r : wheelLog->received) {
        if (std::count(pins.begin(), pins.end(), r.self) > 0) pinSide.push_back(r);
    }
    ASSERT_EQ(pinSide.size(), 2u);
    EXPECT_EQ(pinSide[0].kind, ContactKind::TriggerEnter);
    EXPECT_EQ(pinSide[1].kind, ContactKind::TriggerExit);
    EXPECT_EQ(pinSide[1].otherTag, "Pointer");
    EXPECT_EQ(pinSide[1].other, nullptr);
    EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(ContactSafetyTest, HidingThePinInACallbackReportsItsExitAtOnce) {
    pointerLog->onContact = [](const ReceivedContact& r) {
        if (r.kind == ContactKind::TriggerEnter) r.other->object().SetActive(false);
    };
    Turn(1);
    ASSERT_EQ(pointerLog->received.size(), 16u);
    for (size_t i = 0; i < pointerLog->received.size(); i += 2) {
        const ReceivedContact& enter = pointerLog->received[i];
        const ReceivedContact& exit = pointerLog->received[i + 1];
        EXPECT_EQ(enter.kind, ContactKind::TriggerEnter);
        EXPECT_EQ(exit.kind, ContactKind::TriggerExit);
        // Hidden, not destroyed: the pin is still named, and the exit came in the same step.
        EXPECT_EQ(exit.other, enter.other);
        EXPECT_EQ(exit.step, enter.step);
    }
    for (const CircleCollider2D* pin : pins) EXPECT_EQ(pin->fixtureCount(), 0);
}

TEST_F(ContactSafetyTest, ACallbackMayDestroyTheWholeWheel) {
    pointerLog->onContact = [this](const ReceivedContact& r) {
        if (r.kind == ContactKind::TriggerEnter) wheel->Destroy();
    };
    Turn(1);
    ASSERT_EQ(pointerLog->received.size(), 2u);
    EXPECT_EQ(pointerLog->received[1].kind, ContactKind::TriggerExit);
    EXPECT_EQ(pointerLog->received[1].other, nullptr);
    EXPECT_EQ(world.bodyCount(), 1); // the pointer's own
}

TEST_F(ContactSafetyTest, ACallbackMayReplaceTheScene) {
    pointerLog->onContact = [this](const ReceivedContact&) {
        auto next = std::make_unique<Scene>("next");
        next->root().AddChild("pointer")->AddComponent<CircleCollider2D>(kPointerRadius);
        engine.SetScene(std::move(next));
    };
    const int before = world.stepCount();
    Turn(1);
    EXPECT_EQ(world.stepCount(), before + kStepsPerTurn);
    // Only the new scene's collider is left.
    EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(ContactSafetyTest, SteppingFromACallbackIsRefused) {
    LogCapture log;
    int stepsSeen = -1;
    pointerLog->onContact = [&](const ReceivedContact&) {
        const int before = world.stepCount();
        world.Step(0.02f);
        stepsSeen = world.stepCount() - before;
    };
    Turn(1);
    EXPECT_EQ(stepsSeen, 0);
    EXPECT_TRUE(log.Contains("Step called from inside"));
}

} // namespace
} // namespace lumo
