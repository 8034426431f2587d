#pragma once
// A live scene with a physics world, stepped one fixed step per frame, and a component that
// writes down every contact report it receives.
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/ContactReceiver2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/Engine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

enum class ContactKind { CollisionEnter, CollisionExit, TriggerEnter, TriggerExit };

struct ReceivedContact {
    ContactKind kind;
    Collider2D* self;
    Collider2D* other;
    std::string otherTag;
    int step; // the world's step count when it arrived
};

// Records reports; `onContact` lets a test act from inside a callback.
class ContactLog : public Component, public ContactReceiver2D {
public:
    void OnCollisionEnter2D(const Contact2D& c) override { Record(ContactKind::CollisionEnter, c); }
    void OnCollisionExit2D(const Contact2D& c) override { Record(ContactKind::CollisionExit, c); }
    void OnTriggerEnter2D(const Contact2D& c) override { Record(ContactKind::TriggerEnter, c); }
    void OnTriggerExit2D(const Contact2D& c) override { Record(ContactKind::TriggerExit, c); }

    int Count(ContactKind kind) const {
        int n = 0;
        for (const ReceivedContact& r : received) n += r.kind == kind ? 1 : 0;
        return n;
    }
    int Count(ContactKind kind, const std::string& tag) const {
        int n = 0;
        for (const ReceivedContact& r : received) n += r.kind == kind && r.otherTag == tag ? 1 : 0;
        return n;
    }

    std::vector<ReceivedContact> received;
    std::function<void(const ReceivedContact&)> onContact;

private:
    void Record(ContactKind kind, const Contact2D& c) {
        const PhysicsWorld* w = PhysicsWorld::Find(engine());
        received.push_back({kind, c.collider, c.otherCollider, c.otherTag, w != nullptr ? w->stepCount() : -1});
        if (onContact) onContact(received.back());
    }
};

class PhysicsTest : public ::testing::Test {
protected:
    PhysicsTest() {
        auto built = std::make_unique<Scene>("s");
        root = &built->root();
        engine.SetScene(std::move(built));
    }

    // One frame of exactly one fixed step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine.Step(static_cast<double>(engine.time().fixedDeltaTime));
    }

    SceneObject* AddObject(const std::string& name, Vector2 position, SceneObject* parent = nullptr) {
        SceneObject* o = (parent != nullptr ? parent : root)->AddChild(name);
        o->SetLocalPosition({position.x, position.y, 0.0f});
        return o;
    }

    // A small probe on a dynamic body: a trigger circle that reports what it overlaps.
    ContactLog* AddProbe(Vector2 position, float radius = 1.0f) {
        SceneObject* o = AddObject("probe", position);
        o->AddComponent<Rigidbody2D>(BodyType2D::Dynamic);
        o->AddComponent<CircleCollider2D>(radius)->SetTrigger(true);
        return o->AddComponent<ContactLog>();
    }

    Engine engine;
    PhysicsWorld world{engine}; // made after the engine, so it goes first
    SceneObject* root = nullptr;
};

} // namespace lumo
