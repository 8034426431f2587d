#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class b2Body;
class b2Fixture;

namespace lumo {

class PhysicsWorld;
class Rigidbody2D;

// The base of the collider components: a shape on a scene object, owned by that object, which
// becomes fixtures of the nearest Rigidbody2D on the object or above it (so pins on child objects
// of a wheel make one compound body). A collider with no rigidbody above it gets a static body of
// its own that follows its object. The shape is taken from the object's transform relative to the
// body when the collider is enabled or changed; call Refresh after moving a child collider's
// object relative to its rigidbody.
class Collider2D : public Component {
public:
    ~Collider2D() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Where the shape sits in the object's own space, in canvas units.
    Vector2 offset() const { return shapeOffset; }
    void SetOffset(Vector2 value);
    // A trigger reports contacts but does not collide.
    bool isTrigger() const { return trigger; }
    void SetTrigger(bool value);
    float density() const { return densityValue; }   // kg/m²
    void SetDensity(float value);
    float friction() const { return frictionValue; }
    void SetFriction(float value);
    float restitution() const { return restitutionValue; }
    void SetRestitution(float value);

    // A free label the other side of a contact reads ("Pin").
    const std::string& tag() const { return tagValue; }
    void SetTag(std::string value) { tagValue = std::move(value); }
    // When set, this collider's side only reports contacts with colliders of this tag.
    const std::string& contactTagFilter() const { return filterTag; }
    void SetContactTagFilter(std::string value) { filterTag = std::move(value); }
    bool ReportsContactWith(std::string_view otherTag) const;

    // The rigidbody whose body holds this collider's fixtures; null when it stands alone.
    Rigidbody2D* attachedRigidbody() const { return attachedBody; }
    int fixtureCount() const { return static_cast<int>(fixtures.size()); }
    uint64_t id() const { return colliderId; }      // unique in its world while registered; 0 before
    // Rebuilds the fixtures from the current transforms and settings.
    void Refresh();

protected:
    Collider2D() = default;

    // One convex piece of the shape in the object's own space (canvas units, offset included).
    struct Outline {
        bool circle = false;
        Vector2 center{};               // circle
        float radius = 0.0f;            // circle
        std::vector<Vector2> points;    // convex polygon, either winding
    };
    virtual std::vector<Outline> Outlines() const = 0;
    // Subclasses call this when their size, radius or points change.
    void ShapeChanged();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Vector2 shapeOffset{};
    bool trigger = false;
    float densityValue = 1.0f;
    float frictionValue = 0.4f;
    float restitutionValue = 0.0f;
    std::string tagValue;
    std::string filterTag;              // empty: report every contact
    PhysicsWorld* world = nullptr;      // set while registered
    uint64_t colliderId = 0;
    Rigidbody2D* attachedBody = nullptr;
    b2Body* ownBody = nullptr;          // the static body of a free-standing collider
    std::vector<b2Fixture*> fixtures;
    bool wanted = false;                // enabled and active: should have fixtures
    bool warnedNoWorld = false;
    Vector2 syncedPosition{};           // own body: the object's pose when last synced
    float syncedAngle = 0.0f;

    void Activate();                    // wanted from now on: attach and build
    bool Attach();                      // find the world and register; false when there is none
    void Build();
    void Release();
    void Detach();                      // the world is going away: forget every Box2D object
    Rigidbody2D* FindRigidbody() const;
    bool NeedsNewHome() const;          // wanted, but on no body or not on the nearest rigidbody
    b2Body* MakeStaticBody();
    void AddFixtures(b2Body& target, const SceneObject& frameObject);
    void SyncStaticBody();              // before a step: a free-standing collider follows its object
};

} // namespace lumo
