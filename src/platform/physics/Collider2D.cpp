/*
 * Turns a collider's outlines into Box2D fixtures and takes them away again. Enabling, a changed
 * shape or a new nearest rigidbody all lead to Build, which releases what exists, finds the world,
 * picks the nearest rigidbody or makes a static body, and adds the fixtures. While the wanted flag
 * is off, setters only store values for the next Build. Registration with the world outlasts
 * disabling; it ends on destruction or when the world goes away and calls Detach.
 */
#include "platform/physics/Collider2D.h"

#include "platform/Log.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonGeometry.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Box2D merges polygon corners closer than a quarter of a centimetre and fails on slivers; we
// drop what comes near that before Box2D sees it (half a canvas unit, a quarter unit squared).
constexpr float kWeldMeters = 0.005f;
constexpr float kMinimumAreaSquareMeters = 2.5e-5f;
constexpr float kMinimumRadiusMeters = 0.005f;

// Box2D asserts on negative or non-finite material values.
float NonNegative(float value, std::string_view what) {
    if (std::isfinite(value) && value >= 0.0f) return value;
    Log::Warning("physics: collider " + std::string(what) + " must be a finite value of at least 0; using 0");
    return 0.0f;
}

} // namespace

Collider2D::~Collider2D() {
    Release();
    if (world != nullptr) world->Unregister(*this);
}

void Collider2D::OnEnable() { Activate(); }

void Collider2D::Activate() {
    wanted = true;
    Build();
}

void Collider2D::OnDisable() {
    wanted = false;
    Release();
}

void Collider2D::OnDestroy() {
    wanted = false;
    // Fixtures go before the id is cleared, because ending their contacts looks up pairs by this
    // id. Once world is null, the destructor's own Release and Unregister do nothing.
    Release();
    if (world != nullptr) world->Unregister(*this);
    world = nullptr;
    colliderId = 0;
}

void Collider2D::SetOffset(Vector2 value) {
    shapeOffset = value;
    ShapeChanged();
}

void Collider2D::SetTrigger(bool value) {
    if (trigger == value) return;
    trigger = value;
    // Rebuilt, so touching pairs leave as one kind and come back as the other.
    ShapeChanged();
}

void Collider2D::SetDensity(float value) {
    densityValue = NonNegative(value, "density");
    for (b2Fixture* f : fixtures) f->SetDensity(densityValue);
    // Box2D keeps the old mass after SetDensity until ResetMassData runs. All fixtures share one
    // body, so the first one leads to it.
    if (!fixtures.empty() && world->CanModify()) fixtures.front()->GetBody()->ResetMassData();
    if (attachedBody != nullptr) attachedBody->KeepPositiveMass();
}

void Collider2D::SetFriction(float value) {
    frictionValue = NonNegative(value, "friction");
    for (b2Fixture* f : fixtures) f->SetFriction(frictionValue);
}

void Collider2D::SetRestitution(float value) {
    restitutionValue = NonNegative(value, "restitution");
    for (b2Fixture* f : fixtures) f->SetRestitution(restitutionValue);
}

bool Collider2D::ReportsContactWith(std::string_view otherTag) const { return filterTag.empty() || otherTag == filterTag; }

void Collider2D::Refresh() { ShapeChanged(); }

void Collider2D::ShapeChanged() {
    if (wanted) Build();
}

bool Collider2D::Attach() {
    if (world != nullptr) return true;
    world = PhysicsWorld::Find(engine());
    if (world == nullptr) {
        if (!warnedNoWorld) Log::Warning("physics: no physics world for collider on " + object().Path());
        warnedNoWorld = true;
        return false;
    }
    colliderId = world->Register(*this);
    return true;
}

void Collider2D::Build() {
    Release();
    // Attach must run before CanModify, because it sets world. If there is no world, the collider
    // stays wanted and a later Build or the world's AttachScene tries again.
    if (!wanted || destroyed() || !Attach() || !world->CanModify()) return;
    if (Rigidbody2D* rb = FindRigidbody()) {
        attachedBody = rb;
        rb->AttachCollider(*this);
        AddFixtures(*rb->box2dBody(), rb->object());
        rb->KeepPositiveMass();
    } else {
        ownBody = MakeStaticBody();
        AddFixtures(*ownBody, object());
    }
}

void Collider2D::Release() {
    if (world == nullptr || !world->CanModify()) return;
    for (b2Fixture* f : fixtures) {
        // The tracker goes first: it reads both fixtures to end the contacts it found, and would
        // keep a dangling pointer once this one is destroyed. Contacts Box2D found itself end
        // inside DestroyFixture.
        world->contacts().ForgetFixture(f);
        f->GetBody()->DestroyFixture(f);
    }
    fixtures.clear();
    if (attachedBody != nullptr) {
        attachedBody->DetachCollider(*this);
        attachedBody->KeepPositiveMass();
    }
    attachedBody = nullptr;
    if (ownBody != nullptr) world->box2d().DestroyBody(ownBody);
    ownBody = nullptr;
}

void Collider2D::Detach() {
    fixtures.clear();
    attachedBody = nullptr;
    ownBody = nullptr;
    world = nullptr;
    colliderId = 0;
}

Rigidbody2D* Collider2D::FindRigidbody() const {
    for (const SceneObject* o = &object(); o != nullptr; o = o->parent()) {
        for (const auto& c : o->components()) {
            auto* rb = dynamic_cast<Rigidbody2D*>(c.get());
            // A rigidbody with no Box2D body, or one in another world, is passed over and the
            // search goes on upwards from the collider's own object.
            if (rb != nullptr && !rb->destroyed() && rb->box2dBody() != nullptr && rb->world == world) return rb;
        }
    }
    return nullptr;
}

bool Collider2D::NeedsNewHome() const {
    if (!wanted || destroyed() || world == nullptr) return false;
    const Rigidbody2D* nearest = FindRigidbody();
    // With no rigidbody to be found, nearest and attachedBody can both be null, so the second test
    // catches a collider that still lacks its static body.
    return nearest != attachedBody || (nearest == nullptr && ownBody == nullptr);
}

b2Body* Collider2D::MakeStaticBody() {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = ToBox2d(object().position().xy());
    def.angle = PhysicsUnits::ToRadians(UnwrappedWorldAngle(object()));
    syncedPosition = object().position().xy();
    syncedAngle = UnwrappedWorldAngle(object());
    return world->box2d().CreateBody(&def);
}

void Collider2D::AddFixtures(b2Body& target, const SceneObject& frameObject) {
    // The body's frame is its object's position and rotation; scale belongs to the shapes.
    const Affine2D frame = Affine2D::Compose(frameObject.position().xy(), UnwrappedWorldAngle(frameObject), {1.0f, 1.0f});
    // Takes points from the collider object's space through world space into the body's frame,
    // scale included. With an unturned body at (300, 200) and an unscaled, unturned collider
    // object at (400, 200), the object's origin lands at (100, 0); a polygon point there becomes
    // (1, 0) m.
    const Affine2D toBody = frame.Inverse() * object().LocalToWorld();
    const Vector2 scale = toBody.Scale();
    const float radiusScale = std::max(std::abs(scale.x), std::abs(scale.y));
    b2FixtureDef def;
    def.density = densityValue;
    def.friction = frictionValue;
    def.restitution = restitutionValue;
    def.isSensor = trigger;
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    for (const Outline& outline : Outlines()) {
        if (outline.circle) {
            b2CircleShape shape;
            shape.m_p = ToBox2d(toBody.Apply(outline.center));
            shape.m_radius = PhysicsUnits::ToMeters(outline.radius * radiusScale);
            // Written as a negated test so that a NaN radius is skipped too.
            if (!(shape.m_radius >= kMinimumRadiusMeters)) {
                Log::Warning("physics: circle collider on " + object().Path() + " is too small; skipped");
                continue;
            }
            def.shape = &shape;
            fixtures.push_back(target.CreateFixture(&def));
            continue;
        }
        std::vector<Vector2> meters;
        for (const Vector2 p : outline.points) {
            const Vector2 q = toBody.Apply(p);
            meters.push_back({PhysicsUnits::ToMeters(q.x), PhysicsUnits::ToMeters(q.y)});
        }
        const std::vector<Vector2> hull = PolygonGeometry::ConvexHull(meters, kWeldMeters);
        // The upper limit also protects the corners array below, which has exactly
        // b2_maxPolygonVertices places. A right triangle with legs of 0.6 units has 0.006 * 0.006
        // / 2 = 1.8e-5 m² and is skipped.
        if (hull.size() < 3 || hull.size() > b2_maxPolygonVertices ||
            !(PolygonGeometry::SignedArea(hull) >= kMinimumAreaSquareMeters)) {
            Log::Warning("physics: collider piece on " + object().Path() + " spans no usable area; skipped");
            continue;
        }
        b2Vec2 corners[b2_maxPolygonVertices];
        for (size_t i = 0; i < hull.size(); ++i) corners[i] = {hull[i].x, hull[i].y};
        b2PolygonShape shape;
        shape.Set(corners, static_cast<int32>(hull.size()));
        def.shape = &shape;
        fixtures.push_back(target.CreateFixture(&def));
    }
}

void Collider2D::SyncStaticBody() {
    if (ownBody == nullptr) return;
    const Vector2 p = object().position().xy();
    const float a = UnwrappedWorldAngle(object());
    // Only position and angle are compared; a new scale reaches the fixtures through a rebuild,
    // not here.
    if (!PoseChanged(p, a, syncedPosition, syncedAngle)) return;
    ownBody->SetTransform(ToBox2d(p), PhysicsUnits::ToRadians(a));
    syncedPosition = p;
    syncedAngle = a;
}

} // namespace lumo
