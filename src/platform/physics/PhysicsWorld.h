#pragma once
#include "platform/Math.h"
#include "platform/scene/Engine.h"

#include <cstdint>
#include <memory>
#include <map>
#include <vector>

class b2Body;
class b2World;

namespace lumo {

class Collider2D;
class ContactTracker;
class Rigidbody2D;

// The 2D physics of one engine: a Box2D world stepped on every fixed step, after FixedUpdate. It
// registers itself with the engine it is made for, and Rigidbody2D and collider components find
// it through PhysicsWorld::Find(engine). Whoever sets up the engine owns it; make it after the
// Engine so that it goes first (it unregisters itself and lets go of every body).
//
// Units: 1 canvas unit = 1/100 m (see PhysicsUnits). Each step it first moves bodies whose scene
// object was moved or turned by the game (and every static body) to their object, steps Box2D,
// writes kinematic and dynamic bodies back to their objects, then delivers the contact reports
// the step produced.
class PhysicsWorld : public EngineSystem {
public:
    explicit PhysicsWorld(Engine& engine);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // The world made for `engine`, or null when there is none.
    static PhysicsWorld* Find(const Engine* engine);

    // One simulation step of `seconds`: sync, step, write back, report. The engine calls it with
    // its fixed step; tests may call it directly.
    void Step(float seconds);

    // Gravity in canvas units per second squared; none by default.
    Vector2 gravity() const;
    void SetGravity(Vector2 unitsPerSecondSquared);

    int bodyCount() const;            // Box2D bodies alive (rigidbodies and free-standing colliders)
    int stepCount() const { return steps; }

    void FixedStep(Scene& scene, const Time& time) override;
    void SceneChanged(Scene* scene) override;

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    Engine& owner;
    std::unique_ptr<ContactTracker> tracker;           // declared before the world: it outlives it
    std::unique_ptr<b2World> world;
    std::vector<Rigidbody2D*> rigidbodies;             // parents before children
    std::map<uint64_t, Collider2D*> colliders;         // by id, so in creation order
    uint64_t nextColliderId = 1;                       // ids are never reused
    bool registered = false;                           // this is the engine's world (not a duplicate)
    bool stepping = false;                             // inside Step (Box2D or the reports)
    int steps = 0;                                     // steps taken, for diagnostics

    // The components' side.
    bool CanModify() const;           // false (and a warning) while Box2D is stepping
    b2World& box2d() { return *world; }
    ContactTracker& contacts() { return *tracker; }
    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    uint64_t Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    Collider2D* FindCollider(uint64_t id) const;
    // Re-attaches every collider to the nearest rigidbody with a body (one just came or went).
    void RefreshAttachments();

    void AttachScene(Scene& scene);
    void PushPoses();
    void PullPoses();
    std::vector<b2Body*> FullKinematicBodies() const;
};

} // namespace lumo
