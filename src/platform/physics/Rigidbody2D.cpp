/*
 * Keeps a scene object and its Box2D body at the same pose, and lets callers use the same methods
 * whether or not the body exists. Velocities are stored here and passed on to a body; CreateBody
 * puts them into the new body and DestroyBody reads them back, so a later body carries on with
 * them. PushPose takes the object's moves to the body and PullPose brings the body's moves back,
 * with the synced pose telling the two apart. Changes to the body's pose, type or existence first
 * ask the world's CanModify.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/Log.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>

namespace lumo {
namespace {

b2BodyType ToBodyType(BodyType2D type) {
    switch (type) {
    case BodyType2D::Static: return b2_staticBody;
    case BodyType2D::Kinematic: return b2_kinematicBody;
    case BodyType2D::Dynamic: return b2_dynamicBody;
    }
    // Reached only by a value outside the enumeration.
    return b2_dynamicBody;
}

} // namespace

Rigidbody2D::Rigidbody2D(BodyType2D bodyType) : type(bodyType) {}

Rigidbody2D::~Rigidbody2D() {
    // Reached with a body only when OnDestroy never ran; the objects around may be half gone, so
    // no collider looks for a new home.
    DestroyBody(false);
    // OnDestroy clears `world`, so a normal teardown does not unregister twice.
    if (world != nullptr) world->Unregister(*this);
}

void Rigidbody2D::OnEnable() { Activate(); }

void Rigidbody2D::Activate() {
    if (body == nullptr) {
        CreateBody();
        return;
    }
    if (!world->CanModify()) return;
    body->SetEnabled(true);
    // Must follow SetEnabled, because PushPose ignores a disabled body. It catches up with moves
    // the object made in the meantime.
    PushPose();
}

void Rigidbody2D::OnDisable() {
    // The body is paused, not destroyed, so its fixtures and the list of colliders stay as they
    // are.
    if (body != nullptr && world->CanModify()) body->SetEnabled(false);
}

void Rigidbody2D::OnDestroy() {
    DestroyBody(true);
    if (world != nullptr) world->Unregister(*this);
    world = nullptr;
}

void Rigidbody2D::CreateBody() {
    // The world is looked up once and kept until OnDestroy or Detach. A failed lookup is tried
    // again at the next activation, but warned about only once.
    if (world == nullptr) {
        world = PhysicsWorld::Find(engine());
        if (world == nullptr) {
            if (!warnedNoWorld) Log::Warning("physics: no physics world for rigidbody on " + object().Path());
            warnedNoWorld = true;
            return;
        }
        world->Register(*this);
    }
    if (!world->CanModify()) return;
    b2BodyDef def;
    def.type = ToBodyType(type);
    def.position = ToBox2d(object().position().xy());
    def.angle = PhysicsUnits::ToRadians(ObjectAngle());
    def.linearVelocity = ToBox2d(linearVelocity);
    def.angularVelocity = rotationFixed ? 0.0f : PhysicsUnits::ToRadians(angularSpeed);
    def.fixedRotation = rotationFixed;
    def.gravityScale = gravityFactor;
    // Leads from the Box2D body back to this component.
    def.userData.pointer = reinterpret_cast<uintptr_t>(this);
    body = world->box2d().CreateBody(&def);
    // The new body has no fixtures yet, so a dynamic one would start at zero mass.
    KeepPositiveMass();
    // Recorded from the object, so the next PushPose does not take the starting pose for a move.
    syncedPosition = object().position().xy();
    syncedAngle = ObjectAngle();
    // Colliders here and below that stood alone (or hung on a rigidbody further up) move over.
    world->RefreshAttachments();
}

void Rigidbody2D::DestroyBody(bool rehomeColliders) {
    if (body == nullptr || world == nullptr || !world->CanModify()) return;
    // Read while the body still exists; from here on the stored values stand in for it.
    linearVelocity = velocity();
    angularSpeed = angularVelocity();
    // A copy, because DetachCollider erases from `colliders` and would upset a loop over the list
    // itself.
    const std::vector<Collider2D*> attached = colliders;
    for (Collider2D* c : attached) c->Release();
    colliders.clear();
    // Box2D frees a body's fixtures along with it, so the colliders have to let go of theirs
    // first.
    world->box2d().DestroyBody(body);
    body = nullptr;
    // Colliders still enabled below look for another rigidbody or stand alone.
    if (rehomeColliders) world->RefreshAttachments();
}

// Makes no Box2D call, unlike DestroyBody, so the stored velocities stay as last stored, not as
// the body last had them.
void Rigidbody2D::Detach() {
    body = nullptr;
    colliders.clear();
    world = nullptr;
}

void Rigidbody2D::AttachCollider(Collider2D& collider) {
    if (std::find(colliders.begin(), colliders.end(), &collider) == colliders.end()) colliders.push_back(&collider);
}

void Rigidbody2D::DetachCollider(Collider2D& collider) { std::erase(colliders, &collider); }

void Rigidbody2D::SetBodyType(BodyType2D newType) {
    type = newType;
    if (body != nullptr && world->CanModify()) body->SetType(ToBodyType(newType));
    // Box2D recomputes the mass when the type changes, which would leave a body without fixtures
    // at zero again.
    KeepPositiveMass();
}

Vector2 Rigidbody2D::position() const {
    return body != nullptr ? FromBox2d(body->GetPosition()) : object().position().xy();
}

void Rigidbody2D::SetPosition(Vector2 world2) {
    WriteObjectPose(world2, angle());
    // Read back from the object instead of copied from `world2`, so that rounding in the object's
    // transform does not look like a move to PushPose.
    syncedPosition = object().position().xy();
    if (body != nullptr && world->CanModify()) {
        body->SetTransform(ToBox2d(world2), body->GetAngle());
        // SetTransform does not wake a sleeping body, which would then hang at the new place
        // without falling.
        body->SetAwake(true);
    }
}

float Rigidbody2D::angle() const { return body != nullptr ? PhysicsUnits::ToDegrees(body->GetAngle()) : ObjectAngle(); }

void Rigidbody2D::SetAngle(float degrees) {
    WriteObjectPose(position(), degrees);
    syncedAngle = ObjectAngle();
    if (body != nullptr && world->CanModify()) {
        body->SetTransform(body->GetPosition(), PhysicsUnits::ToRadians(degrees));
        body->SetAwake(true);
    }
}

Vector2 Rigidbody2D::velocity() const { return body != nullptr ? FromBox2d(body->GetLinearVelocity()) : linearVelocity; }

void Rigidbody2D::SetVelocity(Vector2 unitsPerSecond) {
    linearVelocity = unitsPerSecond;
    // Box2D accepts a new velocity even in the middle of a step, so CanModify is not asked.
    if (body != nullptr) body->SetLinearVelocity(ToBox2d(unitsPerSecond));
}

float Rigidbody2D::angularVelocity() const {
    if (rotationFixed) return 0.0f;
    return body != nullptr ? PhysicsUnits::ToDegrees(body->GetAngularVelocity()) : angularSpeed;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // A fixed rotation drops what is set; freeing it later does not bring it back.
    angularSpeed = rotationFixed ? 0.0f : degreesPerSecond;
    ApplyAngularVelocity();
}

void Rigidbody2D::ApplyAngularVelocity() {
    // Box2D would still turn a kinematic body with a fixed rotation; we do not.
    if (body != nullptr) body->SetAngularVelocity(rotationFixed ? 0.0f : PhysicsUnits::ToRadians(angularSpeed));
}

void Rigidbody2D::SetFixedRotation(bool fixed) {
    rotationFixed = fixed;
    if (fixed) angularSpeed = 0.0f;
    if (body != nullptr && world->CanModify()) body->SetFixedRotation(fixed);
    ApplyAngularVelocity();
}

void Rigidbody2D::SetGravityScale(float scale) {
    gravityFactor = scale;
    if (body != nullptr) body->SetGravityScale(scale);
}

void Rigidbody2D::KeepPositiveMass() {
    // Box2D leaves a dynamic body with no fixtures (or only weightless ones) at zero mass, and then
    // neither gravity nor forces move it. We give it a kilogram, like a disc of 1 m radius.
    if (body == nullptr || type != BodyType2D::Dynamic || body->GetMass() > 0.0f || !world->CanModify()) return;
    b2MassData data;
    data.mass = 1.0f;
    data.center = {0.0f, 0.0f};
    // A disc's inertia about its centre is half of mass times radius squared: 0.5 * 1 * 1 * 1 =
    // 0.5.
    data.I = 0.5f;
    body->SetMassData(&data);
}

float Rigidbody2D::mass() const { return body != nullptr ? body->GetMass() : 0.0f; }

bool Rigidbody2D::simulated() const { return body != nullptr && body->IsEnabled(); }

float Rigidbody2D::ObjectAngle() const { return UnwrappedWorldAngle(object()); }

void Rigidbody2D::WriteObjectPose(Vector2 world2, float degrees) {
    SceneObject& o = object();
    o.SetPosition({world2.x, world2.y, o.position().z});
    const SceneObject* parent = o.parent();
    // The object stores its rotation relative to the parent: 90 degrees in the world under a
    // parent at 30 becomes 60.
    o.SetLocalRotation(degrees - (parent != nullptr ? parent->worldRotation() : 0.0f));
}

void Rigidbody2D::PushPose() {
    if (body == nullptr || !body->IsEnabled()) return;
    const Vector2 p = object().position().xy();
    const float a = ObjectAngle();
    // Without this check each step would wake resting bodies and feed conversion rounding back
    // into them.
    if (!PoseChanged(p, a, syncedPosition, syncedAngle)) return;
    body->SetTransform(ToBox2d(p), PhysicsUnits::ToRadians(a));
    body->SetAwake(true);
    syncedPosition = p;
    syncedAngle = a;
}

void Rigidbody2D::PullPose() {
    // A static body follows its object, so there is nothing to bring back.
    if (body == nullptr || !body->IsEnabled() || type == BodyType2D::Static) return;
    WriteObjectPose(FromBox2d(body->GetPosition()), PhysicsUnits::ToDegrees(body->GetAngle()));
    syncedPosition = object().position().xy();
    syncedAngle = ObjectAngle();
}

} // namespace lumo
