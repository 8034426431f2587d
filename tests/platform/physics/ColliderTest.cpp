// Colliders: which body they join, where their shapes end up, shapes Box2D would refuse, and the
// kind of report a pair gives.
#include "PhysicsTestScene.h"

#include "platform/Log.h"

#include <cmath>

namespace lumo {
namespace {

class ColliderTest : public PhysicsTest {
protected:
    // Whether a tiny probe at `point` overlaps anything after one step.
    bool Touches(Vector2 point) {
        ContactLog* probe = AddProbe(point);
        Step();
        const bool touched = probe->Count(ContactKind::TriggerEnter) > 0;
        probe->object().Destroy();
        Step();
        return touched;
    }
};

TEST_F(ColliderTest, PinsOnChildObjectsJoinTheWheelsBody) {
    SceneObject* wheel = AddObject("wheel", {0.0f, 0.0f});
    // A collider on the wheel itself, added before its rigidbody, moves over once the body exists.
    auto* rim = wheel->AddComponent<CircleCollider2D>(180.0f);
    EXPECT_EQ(rim->attachedRigidbody(), nullptr);
    auto* rb = wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    std::vector<CircleCollider2D*> pins;
    for (int i = 0; i < 8; ++i) {
        SceneObject* pin = AddObject("pin" + std::to_string(i), {0.0f, 0.0f}, wheel);
        pins.push_back(pin->AddComponent<CircleCollider2D>(10.0f));
    }
    EXPECT_EQ(rim->attachedRigidbody(), rb);
    for (const CircleCollider2D* pin : pins) EXPECT_EQ(pin->attachedRigidbody(), rb);
    EXPECT_EQ(rb->attachedColliders().size(), 9u);
    EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(ColliderTest, ShapesSitWhereTheirObjectsPutThem) {
    // A circle offset along x on an object turned a quarter: its centre ends up above the object.
    SceneObject* turned = AddObject("turned", {0.0f, 0.0f});
    turned->SetLocalRotation(90.0f);
    turned->AddComponent<CircleCollider2D>(50.0f)->SetOffset({100.0f, 0.0f});
    // A 100 x 20 box on a child scaled 2 x 1 and turned 45 degrees, under a kinematic body.
    SceneObject* bar = AddObject("bar", {1000.0f, 0.0f});
    bar->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    SceneObject* barShape = AddObject("shape", {0.0f, 0.0f}, bar);
    barShape->SetLocalRotation(45.0f);
    barShape->SetLocalScale({2.0f, 1.0f, 1.0f});
    barShape->AddComponent<BoxCollider2D>(Vector2{100.0f, 20.0f});
    // A triangle under a body whose object is itself turned.
    SceneObject* wedge = AddObject("wedge", {2000.0f, 0.0f});
    wedge->SetLocalRotation(180.0f);
    wedge->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    wedge->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {100, 0}, {0, 100}});

    const float d = std::sqrt(0.5f);
    struct Case {
        const char* name;
        Vector2 point;
        bool touches;
    };
    const Case cases[] = {
        {"circle, above the turned object", {0.0f, 140.0f}, true},
        {"circle, where the offset points unturned", {100.0f, 0.0f}, false},
        {"bar, along its scaled length", {1000.0f + 90.0f * d, 90.0f * d}, true},
        {"bar, past its end", {1000.0f + 110.0f * d, 110.0f * d}, false},
        {"bar, beside it", {1000.0f + 50.0f * d + 15.0f * d, 50.0f * d - 15.0f * d}, false},
        {"wedge, inside the turned triangle", {2000.0f - 20.0f, -20.0f}, true},
        {"wedge, where it was before turning", {2000.0f + 20.0f, 20.0f}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Touches(c.point), c.touches);
    }
}

TEST_F(ColliderTest, AConcaveOutlineReportsOncePerContact) {
    SceneObject* corner = AddObject("corner", {0.0f, 0.0f});
    auto* shape = corner->AddComponent<PolygonCollider2D>(
        std::vector<Vector2>{{0, 0}, {200, 0}, {200, 50}, {50, 50}, {50, 200}, {0, 200}});
    EXPECT_GT(shape->fixtureCount(), 1);
    // In the notch of the L, nothing.
    EXPECT_FALSE(Touches({150.0f, 150.0f}));
    // A probe over several pieces at once is still one contact.
    ContactLog* probe = AddProbe({25.0f, 25.0f}, 30.0f);
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerEnter), 1);
    // Sliding along the arm from piece to piece keeps it.
    for (int i = 0; i < 20; ++i) {
        probe->GetComponent<Rigidbody2D>()->SetPosition({25.0f + 8.0f * static_cast<float>(i), 25.0f});
        Step();
    }
    EXPECT_EQ(probe->Count(ContactKind::TriggerExit), 0);
    probe->GetComponent<Rigidbody2D>()->SetPosition({500.0f, 500.0f});
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerEnter), 1);
    EXPECT_EQ(probe->Count(ContactKind::TriggerExit), 1);
}

TEST_F(ColliderTest, ShapesBox2dWouldRefuseAreLeftOutWithAWarning) {
    struct Case {
        const char* name;
        std::function<Collider2D*(SceneObject&)> make;
    };
    const Case cases[] = {
        {"circle of radius 0", [](SceneObject& o) { return o.AddComponent<CircleCollider2D>(0.0f); }},
        {"negative radius", [](SceneObject& o) { return o.AddComponent<CircleCollider2D>(-5.0f); }},
        {"flat box", [](SceneObject& o) { return o.AddComponent<BoxCollider2D>(Vector2{0.0f, 50.0f}); }},
        {"two points", [](SceneObject& o) { return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {10, 0}}); }},
        {"points on a line",
         [](SceneObject& o) { return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {10, 10}, {20, 20}}); }},
        {"crossing outline",
         [](SceneObject& o) {
             return o.AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {100, 100}, {100, 0}, {0, 100}});
         }},
        {"scaled to nothing",
         [](SceneObject& o) {
             o.SetLocalScale({0.0f, 0.0f, 1.0f});
             return o.AddComponent<BoxCollider2D>(Vector2{100.0f, 100.0f});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        SceneObject* o = AddObject(c.name, {0.0f, 0.0f});
        o->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
        const Collider2D* collider = c.make(*o);
        EXPECT_EQ(collider->fixtureCount(), 0);
        EXPECT_FALSE(log.lines.empty());
        Step();
        o->Destroy();
        Step();
    }
}

TEST_F(ColliderTest, MaterialValuesBox2dWouldAssertOnBecomeZero) {
    auto* rb = AddObject("body", {0.0f, 0.0f})->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    auto* c = rb->object().AddComponent<BoxCollider2D>(Vector2{100.0f, 100.0f});
    c->SetDensity(4.0f);
    // 1 m x 1 m at 4 kg/m².
    EXPECT_NEAR(rb->mass(), 4.0f, 1e-4f);
    LogCapture log;
    c->SetDensity(-1.0f);
    c->SetFriction(std::nanf(""));
    c->SetRestitution(-0.5f);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_FLOAT_EQ(c->density(), 0.0f);
    EXPECT_FLOAT_EQ(c->friction(), 0.0f);
    EXPECT_FLOAT_EQ(c->restitution(), 0.0f);
    Step();
}

TEST_F(ColliderTest, TriggersAndSolidsReportTheirOwnKind) {
    // Both sides non-dynamic with full kinematic contacts: touching, with no push between them.
    SceneObject* post = AddObject("post", {0.0f, 0.0f});
    post->AddComponent<BoxCollider2D>(Vector2{40.0f, 40.0f})->SetTag("Post");
    SceneObject* arm = AddObject("arm", {30.0f, 0.0f});
    auto* rb = arm->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetUseFullKinematicContacts(true);
    auto* tip = arm->AddComponent<CircleCollider2D>(15.0f);
    auto* log = arm->AddComponent<ContactLog>();
    Step();
    ASSERT_EQ(log->received.size(), 1u);
    EXPECT_EQ(log->received[0].kind, ContactKind::CollisionEnter);
    EXPECT_EQ(log->received[0].otherTag, "Post");
    EXPECT_EQ(log->received[0].self, tip);
    // Made a trigger while touching: it leaves as a solid and comes back as a trigger.
    tip->SetTrigger(true);
    Step();
    ASSERT_EQ(log->received.size(), 3u);
    EXPECT_EQ(log->received[1].kind, ContactKind::CollisionExit);
    EXPECT_EQ(log->received[2].kind, ContactKind::TriggerEnter);
    rb->SetPosition({300.0f, 0.0f});
    Step();
    ASSERT_EQ(log->received.size(), 4u);
    EXPECT_EQ(log->received[3].kind, ContactKind::TriggerExit);
}

TEST_F(ColliderTest, DisablingAColliderEndsItsContacts) {
    auto* post = AddObject("post", {0.0f, 0.0f})->AddComponent<CircleCollider2D>(20.0f);
    ContactLog* probe = AddProbe({10.0f, 0.0f});
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerEnter), 1);
    post->SetEnabled(false);
    EXPECT_EQ(post->fixtureCount(), 0);
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerExit), 1);
    // The exit names the collider: it is still there, only switched off.
    EXPECT_EQ(probe->received.back().other, post);
    post->SetEnabled(true);
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerEnter), 2);
}

TEST_F(ColliderTest, ChildShapesMoveWithTheBodyOnlyAfterARefresh) {
    SceneObject* wheel = AddObject("wheel", {0.0f, 0.0f});
    wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    SceneObject* pin = AddObject("pin", {100.0f, 0.0f}, wheel);
    auto* pinShape = pin->AddComponent<CircleCollider2D>(10.0f);
    pin->SetLocalPosition({0.0f, 100.0f, 0.0f});
    EXPECT_TRUE(Touches({100.0f, 0.0f}));
    EXPECT_FALSE(Touches({0.0f, 100.0f}));
    pinShape->Refresh();
    EXPECT_FALSE(Touches({100.0f, 0.0f}));
    EXPECT_TRUE(Touches({0.0f, 100.0f}));
}

} // namespace
} // namespace lumo
