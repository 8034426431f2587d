#include "platform/physics/PhysicsWorld.h"

#include "platform/Log.h"
#include "platform/physics/Box2dConversions.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody2D.h"

#include <algorithm>

namespace lumo {
namespace {

// Box2D's recommended iteration counts; the wheel needs no more.
constexpr int32 kVelocityIterations = 8;
constexpr int32 kPositionIterations = 3;

// Every world alive, so components can find theirs from their engine. Main thread only.
std::vector<PhysicsWorld*>& Worlds() {
    static std::vector<PhysicsWorld*> worlds;
    return worlds;
}

int Depth(const SceneObject& object) {
    int depth = 0;
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) ++depth;
    return depth;
}

template <typename T, typename Fn>
void ForEachComponent(const SceneObject& object, Fn fn) {
    for (const auto& c : object.components()) {
        if (auto* found = dynamic_cast<T*>(c.get())) fn(*found);
    }
    for (const auto& child : object.children()) ForEachComponent<T>(*child, fn);
}

} // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : owner(engine), tracker(std::make_unique<ContactTracker>()), world(std::make_unique<b2World>(b2Vec2{0.0f, 0.0f})) {
    world->SetContactListener(tracker.get());
    if (Find(&engine) != nullptr) {
        Log::Warning("physics: this engine already has a physics world; the new one stays idle");
        return;
    }
    registered = true;
    Worlds().push_back(this);
    // Last: the engine hands over its current scene, whose bodies are then made.
    owner.AddSystem(this);
}

PhysicsWorld::~PhysicsWorld() {
    if (registered) {
        owner.RemoveSystem(this);
        std::erase(Worlds(), this);
    }
    // The b2World frees every body and fixture; the components only forget theirs.
    for (Rigidbody2D* body : rigidbodies) body->Detach();
    for (const auto& [id, collider] : colliders) collider->Detach();
    world.reset();
}

PhysicsWorld* PhysicsWorld::Find(const Engine* engine) {
    if (engine == nullptr) return nullptr;
    for (PhysicsWorld* w : Worlds()) {
        if (&w->owner == engine && w->registered) return w;
    }
    return nullptr;
}

Vector2 PhysicsWorld::gravity() const { return FromBox2d(world->GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 unitsPerSecondSquared) {
    world->SetGravity(ToBox2d(unitsPerSecondSquared));
    // Resting bodies sleep and would not notice the change.
    for (b2Body* b = world->GetBodyList(); b != nullptr; b = b->GetNext()) b->SetAwake(true);
}

int PhysicsWorld::bodyCount() const { return world->GetBodyCount(); }

void PhysicsWorld::FixedStep(Scene& /*scene*/, const Time& time) { Step(time.fixedDeltaTime); }

void PhysicsWorld::SceneChanged(Scene* scene) {
    // A new scene is handed over before it goes live; its components attach as they are enabled.
    if (scene != nullptr && scene->live()) AttachScene(*scene);
}

void PhysicsWorld::AttachScene(Scene& scene) {
    // The world came after the scene: attach what is already enabled, bodies before colliders.
    ForEachComponent<Rigidbody2D>(scene.root(), [](Rigidbody2D& rb) {
        if (rb.isActiveAndEnabled() && rb.world == nullptr) rb.Activate();
    });
    ForEachComponent<Collider2D>(scene.root(), [](Collider2D& c) {
        if (c.isActiveAndEnabled() && c.world == nullptr) c.Activate();
    });
}

void PhysicsWorld::Step(float seconds) {
    if (stepping) {
        Log::Warning("physics: Step called from inside a step or a contact report; ignored");
        return;
    }
    if (!(seconds > 0.0f)) return;
    stepping = true;
    PushPoses();
    world->Step(seconds, kVelocityIterations, kPositionIterations);
    PullPoses();
    tracker->TrackKinematicOverlaps(*world, FullKinematicBodies());
    ++steps;
    tracker->Dispatch([this](uint64_t id) { return FindCollider(id); });
    stepping = false;
}

void PhysicsWorld::PushPoses() {
    for (Rigidbody2D* body : rigidbodies) body->PushPose();
    for (const auto& [id, collider] : colliders) collider->SyncStaticBody();
}

void PhysicsWorld::PullPoses() {
    for (Rigidbody2D* body : rigidbodies) body->PullPose();
}

std::vector<b2Body*> PhysicsWorld::FullKinematicBodies() const {
    std::vector<b2Body*> bodies;
    for (const Rigidbody2D* rb : rigidbodies) {
        if (rb->body != nullptr && rb->fullKinematicContacts && rb->type == BodyType2D::Kinematic) bodies.push_back(rb->body);
    }
    return bodies;
}

bool PhysicsWorld::CanModify() const {
    if (!world->IsLocked()) return true;
    Log::Warning("physics: bodies cannot change while Box2D steps; the change is dropped");
    return false;
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    if (std::find(rigidbodies.begin(), rigidbodies.end(), &body) != rigidbodies.end()) return;
    // Parents before children, so writing a parent's pose back never moves a child already written.
    const int depth = Depth(body.object());
    const auto at = std::find_if(rigidbodies.begin(), rigidbodies.end(),
                                 [depth](const Rigidbody2D* rb) { return Depth(rb->object()) > depth; });
    rigidbodies.insert(at, &body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) { std::erase(rigidbodies, &body); }

uint64_t PhysicsWorld::Register(Collider2D& collider) {
    const uint64_t id = nextColliderId++;
    colliders.emplace(id, &collider);
    return id;
}

void PhysicsWorld::Unregister(Collider2D& collider) { colliders.erase(collider.id()); }

Collider2D* PhysicsWorld::FindCollider(uint64_t id) const {
    const auto it = colliders.find(id);
    return it != colliders.end() ? it->second : nullptr;
}

void PhysicsWorld::RefreshAttachments() {
    std::vector<Collider2D*> all;
    for (const auto& [id, collider] : colliders) all.push_back(collider);
    for (Collider2D* c : all) {
        if (c->NeedsNewHome()) c->Build();
    }
}

} // namespace lumo
