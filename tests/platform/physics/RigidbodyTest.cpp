// Rigidbodies: driving them by velocity on the fixed step, keeping bodies and scene objects in
// step both ways, and the life of a body with its component.
#include "PhysicsTestScene.h"

#include "platform/Log.h"

namespace lumo {
namespace {

// Drives bodies and scene objects from both sides and checks that they agree. Velocities set on a
// body are carried by fixed steps of 0.02 s into its angle and position and from there into the
// object's transform, while a transform changed by the game is taken over by the body on the next
// step. The later cases follow a body's life: values set before it exists, hiding, removal at the
// end of a frame, and a world that comes after or goes before the scene it simulates.
void ExpectNear(Vector2 got, Vector2 want, float tolerance = 1e-2f) {
    EXPECT_NEAR(got.x, want.x, tolerance);
    EXPECT_NEAR(got.y, want.y, tolerance);
}

using RigidbodyTest = PhysicsTest;

// The expected angle is speed times steps times 0.02 s: -45 * 7 * 0.02 = -6.3. Turns add up
// without wrapping, so 720 degrees per second over 100 steps must read 1440, not 0.
TEST_F(RigidbodyTest, AngularVelocityTurnsBodyAndObjectByTheExpectedAngle) {
    struct Case {
        const char* name;
        BodyType2D type;
        float degreesPerSecond;
        int steps;
        float expected; // degrees, not wrapped
    };
    const Case cases[] = {
        {"kinematic, one clockwise turn", BodyType2D::Kinematic, -360.0f, 50, -360.0f},
        {"kinematic, two turns fast", BodyType2D::Kinematic, 720.0f, 100, 1440.0f},
        {"dynamic, a quarter turn", BodyType2D::Dynamic, 90.0f, 50, 90.0f},
        {"dynamic, a few steps", BodyType2D::Dynamic, -45.0f, 7, -6.3f},
    };
    float x = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Apart, so a body removed at the end of the next frame never touches the next case's.
        x += 1000.0f;
        SceneObject* o = AddObject(c.name, {x, 0.0f});
        o->AddComponent<CircleCollider2D>(100.0f);
        auto* rb = o->AddComponent<Rigidbody2D>(c.type);
        rb->SetAngularVelocity(c.degreesPerSecond);
        Step(c.steps);
        EXPECT_NEAR(rb->angle(), c.expected, 1e-2f);
        EXPECT_NEAR(o->localRotation(), c.expected, 1e-2f);
        EXPECT_NEAR(rb->angularVelocity(), c.degreesPerSecond, 1e-3f);
        // Only marks the object; it is really removed during the next case's first step, which is
        // why the cases are spaced out along x.
        o->Destroy();
    }
}

// Velocity is in world space even under a turned parent. Ten steps are 0.2 s, so (100, -50) moves
// the body by (20, -10), from (100, 60) to (120, 50).
TEST_F(RigidbodyTest, VelocityMovesTheObjectThroughATurnedParent) {
    SceneObject* parent = AddObject("panel", {100.0f, 50.0f});
    parent->SetLocalRotation(90.0f);
    SceneObject* o = AddObject("body", {10.0f, 0.0f}, parent);
    // The parent's 90 degree turn sends the local offset (10, 0) to (0, 10), which is added to
    // (100, 50).
    ExpectNear(o->position().xy(), {100.0f, 60.0f});
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetVelocity({100.0f, -50.0f}); // world units per second
    Step(10);
    ExpectNear(rb->position(), {120.0f, 50.0f});
    ExpectNear(o->position().xy(), {120.0f, 50.0f});
    // In the parent's turned frame that world motion is (-10, -20).
    ExpectNear(o->localPosition().xy(), {0.0f, -20.0f});
}

TEST_F(RigidbodyTest, BodiesFollowObjectsTheGameMoves) {
    for (const BodyType2D type : {BodyType2D::Static, BodyType2D::Kinematic, BodyType2D::Dynamic}) {
        SCOPED_TRACE(static_cast<int>(type));
        SceneObject* o = AddObject("moved", {0.0f, 0.0f});
        auto* rb = o->AddComponent<Rigidbody2D>(type);
        // Lets the body settle at the origin first, so the change below is a move of an existing
        // body and not its starting pose.
        Step();
        o->SetLocalPosition({250.0f, -40.0f, 3.0f});
        // More than a full turn, so a wrap to 22.5 anywhere on the way to the body and back would
        // show.
        o->SetLocalRotation(382.5f);
        Step();
        ExpectNear(rb->position(), {250.0f, -40.0f});
        EXPECT_NEAR(rb->angle(), 382.5f, 1e-3f);
        // Written back unchanged (the depth too).
        EXPECT_NEAR(o->localRotation(), 382.5f, 1e-3f);
        EXPECT_FLOAT_EQ(o->localPosition().z, 3.0f);
        o->Destroy();
    }
}

// No step runs between the setters and the first checks, so the object has to follow within the
// calls themselves. The angle is a world angle: 45 * 3 + 22.5 = 157.5, less the parent's 30 gives
// 127.5 locally.
TEST_F(RigidbodyTest, SettingTheBodyMovesTheObjectAtOnce) {
    SceneObject* parent = AddObject("panel", {0.0f, 100.0f});
    parent->SetLocalRotation(30.0f);
    SceneObject* o = AddObject("wheel", {0.0f, 0.0f}, parent);
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetAngle(360.0f / 8.0f * 3.0f + 22.5f);
    rb->SetPosition({40.0f, 60.0f});
    EXPECT_NEAR(o->worldRotation(), 157.5f, 1e-3f);
    EXPECT_NEAR(o->localRotation(), 127.5f, 1e-3f);
    ExpectNear(o->position().xy(), {40.0f, 60.0f});
    // The next step keeps what was set instead of reading it back as a move by the game.
    rb->SetAngularVelocity(-360.0f);
    // One step at -360 degrees per second turns by 7.2 degrees. Starting from anything but the
    // 157.5 just set would miss the expected angle.
    Step();
    EXPECT_NEAR(rb->angle(), 157.5f - 7.2f, 1e-3f);
    ExpectNear(rb->position(), {40.0f, 60.0f});
}

TEST_F(RigidbodyTest, GravityPullsDynamicBodiesOnly) {
    EXPECT_EQ(world.gravity(), (Vector2{0.0f, 0.0f}));
    SceneObject* resting = AddObject("resting", {0.0f, 0.0f});
    auto* still = resting->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    // Gravity is zero by default, so even a dynamic body stays where it is.
    Step(10);
    ExpectNear(still->position(), {0.0f, 0.0f}, 1e-6f);

    world.SetGravity({0.0f, -981.0f});
    ExpectNear(world.gravity(), {0.0f, -981.0f}, 1e-3f);
    auto* kinematic = AddObject("kinematic", {500.0f, 0.0f})->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    auto* floating = AddObject("floating", {-500.0f, 0.0f})->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
    floating->SetGravityScale(0.0f);
    const float before = still->position().y;
    // Fifty steps are one second. Updating velocity before position gives 981 * 0.0004 * (50 * 51
    // / 2), about 500, against 490.5 for exact free fall; the tolerance of 15 covers both.
    Step(50);
    // One second of free fall: about half of g, a little more with Box2D's step-wise integration.
    EXPECT_NEAR(still->position().y - before, -500.0f, 15.0f);
    EXPECT_NEAR(still->velocity().y, -981.0f, 1.0f);
    EXPECT_FLOAT_EQ(kinematic->position().y, 0.0f);
    EXPECT_FLOAT_EQ(floating->position().y, 0.0f);
}

// While rotation is fixed, a velocity that is set reads back as 0 and is not kept for later: after
// the release it is still 0 until set again. Then ten steps at -7.2 degrees give -72.
TEST_F(RigidbodyTest, FixedRotationKeepsEvenAKinematicBodyFromTurning) {
    auto* rb = AddObject("wheel", {0.0f, 0.0f})->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetFixedRotation(true);
    rb->SetAngularVelocity(-360.0f);
    Step(10);
    EXPECT_FLOAT_EQ(rb->angle(), 0.0f);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
    // Freed, it turns by what the game sets from then on.
    rb->SetFixedRotation(false);
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 0.0f);
    rb->SetAngularVelocity(-360.0f);
    Step(10);
    EXPECT_NEAR(rb->angle(), -72.0f, 1e-3f);
}

// Before the scene is live there is no body, so the component has to hold the type, velocities and
// position itself and hand them over when the body is made. One second at 50 units then takes x
// from 10 to 60.
TEST_F(RigidbodyTest, ValuesSetBeforeTheSceneGoesLiveAreApplied) {
    auto next = std::make_unique<Scene>("next");
    SceneObject* o = next->root().AddChild("wheel");
    o->SetLocalPosition({10.0f, 20.0f, 0.0f});
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType2D::Static);
    rb->SetBodyType(BodyType2D::Kinematic);
    rb->SetVelocity({50.0f, 0.0f});
    rb->SetAngularVelocity(90.0f);
    EXPECT_FALSE(rb->simulated());
    EXPECT_FLOAT_EQ(rb->angularVelocity(), 90.0f);
    engine.SetScene(std::move(next));
    // Checked before stepping: the body exists as soon as SetScene returns, not from the next
    // frame on.
    ASSERT_TRUE(rb->simulated());
    Step(50);
    ExpectNear(rb->position(), {60.0f, 20.0f});
    EXPECT_NEAR(rb->angle(), 90.0f, 1e-2f);
}

// Hiding drops the body from the simulation but keeps its angle and velocity. Ten steps give 18
// degrees, the ten hidden ones add nothing, and the last ten reach 36 without the velocity being
// set again.
TEST_F(RigidbodyTest, HiddenBodiesStopAndResume) {
    SceneObject* o = AddObject("wheel", {0.0f, 0.0f});
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetAngularVelocity(90.0f);
    Step(10);
    o->SetActive(false);
    EXPECT_FALSE(rb->simulated());
    Step(10);
    EXPECT_NEAR(rb->angle(), 18.0f, 1e-3f);
    o->SetActive(true);
    Step(10);
    EXPECT_NEAR(rb->angle(), 36.0f, 1e-3f);
}

TEST_F(RigidbodyTest, DestroyingTheObjectRemovesItsBody) {
    SceneObject* wheel = AddObject("wheel", {0.0f, 0.0f});
    wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    wheel->AddComponent<CircleCollider2D>(100.0f);
    AddObject("pin", {100.0f, 0.0f}, wheel)->AddComponent<CircleCollider2D>(10.0f);
    auto* other = AddObject("other", {500.0f, 0.0f})->AddComponent<Rigidbody2D>();
    Step();
    // The wheel and its pin share one body, since a collider attaches to the rigidbody of its
    // parent object; the second body is the other object's.
    EXPECT_EQ(world.bodyCount(), 2);
    wheel->Destroy();
    // Removal happens at the end of the frame, like the object's.
    EXPECT_EQ(world.bodyCount(), 2);
    Step();
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_TRUE(other->simulated());
}

TEST_F(RigidbodyTest, CollidersOutliveARemovedRigidbody) {
    SceneObject* wheel = AddObject("wheel", {0.0f, 0.0f});
    auto* rb = wheel->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    auto* pin = AddObject("pin", {100.0f, 0.0f}, wheel)->AddComponent<CircleCollider2D>(10.0f);
    ASSERT_EQ(pin->attachedRigidbody(), rb);
    wheel->DestroyComponent(rb);
    Step();
    // The pin stands alone now, on a static body of its own that still follows the object.
    EXPECT_EQ(pin->attachedRigidbody(), nullptr);
    EXPECT_EQ(pin->fixtureCount(), 1);
    EXPECT_EQ(world.bodyCount(), 1);
    // Made only after the body count above, as it brings a body of its own. The pin is at x = 100
    // here, well away; moving the wheel by 200 puts it at 300, right on the probe.
    ContactLog* probe = AddProbe({300.0f, 0.0f});
    wheel->SetLocalPosition({200.0f, 0.0f, 0.0f});
    Step();
    EXPECT_EQ(probe->Count(ContactKind::TriggerEnter), 1);
}

// A live scene without a world only logs a message. Creating the world later has to pick up the
// components already in place, with the pin attached to its parent's rigidbody as usual.
TEST_F(RigidbodyTest, AWorldMadeAfterTheSceneTakesItsBodies) {
    Engine late;
    auto scene = std::make_unique<Scene>("s");
    SceneObject* o = scene->root().AddChild("wheel");
    auto* rb = o->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    auto* pin = o->AddChild("pin")->AddComponent<CircleCollider2D>(10.0f);
    LogCapture log;
    late.SetScene(std::move(scene));
    EXPECT_FALSE(rb->simulated());
    EXPECT_TRUE(log.Contains("no physics world"));
    {
        // The inner scope ends the world while its engine and scene live on, the reverse of the
        // fixture's order.
        PhysicsWorld lateWorld(late);
        EXPECT_EQ(PhysicsWorld::Find(&late), &lateWorld);
        EXPECT_TRUE(rb->simulated());
        EXPECT_EQ(pin->attachedRigidbody(), rb);
        rb->SetAngularVelocity(90.0f);
        late.Step(0.02);
        EXPECT_NEAR(rb->angle(), 1.8f, 1e-3f);
    }
    // The world went first: the components forget their bodies and the engine runs on.
    EXPECT_EQ(PhysicsWorld::Find(&late), nullptr);
    EXPECT_FALSE(rb->simulated());
    EXPECT_EQ(pin->fixtureCount(), 0);
    late.Step(0.02);
    // Destroying an object whose components have lost their world must still work through the end
    // of the frame.
    o->Destroy();
    late.Step(0.02);
}

// The first world stays the one that Find returns and the engine steps. Were both stepping, the
// second count would not stay 0; five steps at 1.8 degrees make 9.
TEST_F(RigidbodyTest, ASecondWorldForTheSameEngineStaysIdle) {
    LogCapture log;
    PhysicsWorld second(engine);
    EXPECT_TRUE(log.Contains("already has a physics world"));
    EXPECT_EQ(PhysicsWorld::Find(&engine), &world);
    auto* rb = AddObject("wheel", {0.0f, 0.0f})->AddComponent<Rigidbody2D>(BodyType2D::Kinematic);
    rb->SetAngularVelocity(90.0f);
    Step(5);
    EXPECT_EQ(world.stepCount(), 5);
    EXPECT_EQ(second.stepCount(), 0);
    EXPECT_NEAR(rb->angle(), 9.0f, 1e-3f);
}

} // namespace
} // namespace lumo
