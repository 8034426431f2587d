#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <vector>

class b2Body;

namespace lumo {

class Collider2D;
class PhysicsWorld;

enum class BodyType2D {
    Static,    // never moves by itself; follows its object
    Kinematic, // moves by the velocities the game sets; pushes dynamic bodies, is not pushed
    Dynamic,   // moved by forces, gravity and contacts
};

// A rigid body on a scene object, owned by that object. Its Box2D body is made when it is first
// enabled in a live scene with a PhysicsWorld, paused while it is disabled and removed when it is
// destroyed. Colliders on its object and on its children (that have no nearer rigidbody) become
// its fixtures. Positions are world canvas units, angles degrees (counter-clockwise), velocities
// per second. Values set before the body exists are kept and applied when it is made.
class Rigidbody2D : public Component {
public:
    explicit Rigidbody2D(BodyType2D type = BodyType2D::Dynamic);
    ~Rigidbody2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    BodyType2D bodyType() const { return type; }
    void SetBodyType(BodyType2D newType);

    // Moving the body also moves its object at once (and the other way round at the next step).
    Vector2 position() const;
    void SetPosition(Vector2 world);
    float angle() const;
    void SetAngle(float degrees);

    Vector2 velocity() const;
    void SetVelocity(Vector2 unitsPerSecond);
    // Zero while the rotation is fixed.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // A fixed rotation keeps the body from turning: contacts cannot turn it and angular velocity
    // reads and stays 0.
    bool fixedRotation() const { return rotationFixed; }
    void SetFixedRotation(bool fixed);
    float gravityScale() const { return gravityFactor; }
    void SetGravityScale(float scale);
    // Box2D only finds contacts where one side is dynamic. With this on, a kinematic body also
    // reports contacts with static and kinematic bodies (no collision response), so a kinematic
    // wheel can brush a static pointer.
    bool useFullKinematicContacts() const { return fullKinematicContacts; }
    void SetUseFullKinematicContacts(bool enabled) { fullKinematicContacts = enabled; }

    // kg: from the colliders' areas and densities; 1 for a dynamic body without either; 0 until
    // the body exists and for static and kinematic bodies.
    float mass() const;
    bool simulated() const;                          // has a body taking part in the steps
    const std::vector<Collider2D*>& attachedColliders() const { return colliders; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    BodyType2D type;
    Vector2 linearVelocity{};                        // units/s, kept while there is no body
    float angularSpeed = 0.0f;                       // degrees/s, kept while there is no body
    bool rotationFixed = false;
    float gravityFactor = 1.0f;
    bool fullKinematicContacts = false;
    PhysicsWorld* world = nullptr;                   // set while registered with a world
    b2Body* body = nullptr;
    std::vector<Collider2D*> colliders;              // whose fixtures are on this body
    Vector2 syncedPosition{};                        // the pose last exchanged with the object
    float syncedAngle = 0.0f;
    bool warnedNoWorld = false;

    void Activate();                                 // make the body, or resume it
    void CreateBody();
    void DestroyBody(bool rehomeColliders);
    void Detach();                                   // the world is going away: forget the body
    void AttachCollider(Collider2D& collider);
    void DetachCollider(Collider2D& collider);
    b2Body* box2dBody() const { return body; }
    float ObjectAngle() const;                       // the object's world rotation, not wrapped
    void WriteObjectPose(Vector2 world, float degrees);
    void PushPose();                                 // before a step: follow the object if it was moved
    void PullPose();                                 // after a step: move the object to the body
    void ApplyAngularVelocity();
    void KeepPositiveMass();                         // a dynamic body without mass gets 1 kg
};

} // namespace lumo
