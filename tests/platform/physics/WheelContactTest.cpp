// The lucky-wheel arrangement: a wheel with eight tagged pins turning past a pointer. Every pin
// that leaves the pointer is one report, whatever kind of body the pointer is.
#include "WheelScene.h"

#include <algorithm>

namespace lumo {
namespace {

using WheelContactTest = WheelScene;

TEST_F(WheelContactTest, EachPinLeavesThePointerOncePerTurn) {
    struct Case {
        const char* name;
        PointerBody pointerBody;
        bool trigger;
    };
    const Case cases[] = {
        {"sensor on a dynamic body", PointerBody::DynamicSensor, true},
        {"solid pointer standing alone", PointerBody::StaticSolid, false},
        {"sensor standing alone", PointerBody::StaticSensor, true},
        {"solid pointer on a kinematic body", PointerBody::KinematicSolid, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BuildWheel(true);
        BuildPointer(c.pointerBody);
        pointer->SetContactTagFilter("Pin");
        const ContactKind exit = c.trigger ? ContactKind::TriggerExit : ContactKind::CollisionExit;
        const ContactKind enter = c.trigger ? ContactKind::TriggerEnter : ContactKind::CollisionEnter;
        Turn(1);
        EXPECT_EQ(pointerLog->Count(exit, "Pin"), 8);
        EXPECT_EQ(pointerLog->Count(enter, "Pin"), 8);
        // The filter keeps the bumps out; nothing else arrives.
        EXPECT_EQ(pointerLog->received.size(), 16u);
        // Every pin left exactly once, each report naming the pin it was.
        std::vector<Collider2D*> left;
        for (const ReceivedContact& r : pointerLog->received) {
            EXPECT_EQ(r.self, pointer);
            if (r.kind == exit) left.push_back(r.other);
        }
        for (CircleCollider2D* pin : pins) EXPECT_EQ(std::count(left.begin(), left.end(), pin), 1);
        Turn(2);
        EXPECT_EQ(pointerLog->Count(exit, "Pin"), 24);
        EXPECT_NEAR(wheelBody->angle(), -1080.0f, 0.05f);
        ClearWheel();
    }
}

TEST_F(WheelContactTest, WithoutAFilterTheUntaggedBumpsReportToo) {
    BuildWheel(true);
    BuildPointer(PointerBody::DynamicSensor);
    Turn(1);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit, "Pin"), 8);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit, ""), 8);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit), 16);
}

TEST_F(WheelContactTest, TheWheelsObjectHearsItsPinsToo) {
    BuildWheel(true);
    BuildPointer(PointerBody::StaticSensor);
    pointer->SetContactTagFilter("Pin");
    Turn(1);
    // The pins' reports go to the pin objects and to the wheel, their rigidbody's object; the
    // pointer's filter leaves the wheel's side alone.
    EXPECT_EQ(wheelLog->Count(ContactKind::TriggerExit, "Pointer"), 16);
    int fromPins = 0;
    for (const ReceivedContact& r : wheelLog->received) {
        fromPins += std::count(pins.begin(), pins.end(), r.self) > 0 && r.kind == ContactKind::TriggerExit ? 1 : 0;
        EXPECT_EQ(r.other, pointer);
    }
    EXPECT_EQ(fromPins, 8);
}

TEST_F(WheelContactTest, AKinematicWheelMissesAStaticPointerUnlessAskedForFullContacts) {
    BuildWheel(false);
    BuildPointer(PointerBody::StaticSolid);
    Turn(1);
    EXPECT_TRUE(pointerLog->received.empty());
    // A dynamic pointer is found by Box2D itself.
    ClearWheel();
    BuildWheel(false);
    BuildPointer(PointerBody::DynamicSensor);
    Turn(1);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit), 16);
}

TEST_F(WheelContactTest, ReportsArriveAfterTheStepThatFoundThem) {
    BuildWheel(true);
    BuildPointer(PointerBody::StaticSensor);
    pointer->SetContactTagFilter("Pin");
    int bodiesMadeInCallbacks = 0;
    pointerLog->onContact = [&](const ReceivedContact& r) {
        // Box2D is not stepping: a new body can be made right here.
        if (r.kind != ContactKind::TriggerExit) return;
        auto* spark = AddObject("spark", {500.0f, 500.0f})->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
        bodiesMadeInCallbacks += spark->simulated() ? 1 : 0;
        spark->object().Destroy();
    };
    Turn(1);
    EXPECT_EQ(bodiesMadeInCallbacks, 8);
    EXPECT_EQ(pointerLog->Count(ContactKind::TriggerExit), 8);
}

} // namespace
} // namespace lumo
