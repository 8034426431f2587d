#pragma once
// Inside the physics library only.
#include <box2d/box2d.h>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace lumo {

class Collider2D;

// Turns Box2D's fixture contacts into enter and exit reports between colliders and holds them
// until the world has finished its step. Box2D reports one contact per fixture pair; a collider
// may be several fixtures, so a pair of colliders enters when its first fixture pair touches and
// exits when its last one parts. It also finds the contacts Box2D never looks for, between a
// kinematic body with full kinematic contacts and static or kinematic bodies. Owned by the
// PhysicsWorld.
class ContactTracker : public b2ContactListener {
public:
    using ColliderLookup = std::function<Collider2D*(uint64_t)>;

    // Box2D's calls, during a step or while fixtures are removed.
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // After a step: overlap tests for fixtures of `bodies` (kinematic, full contacts) against
    // every static or kinematic fixture they touch.
    void TrackKinematicOverlaps(b2World& world, std::span<b2Body* const> bodies);
    // Before a fixture is destroyed: ends the contacts found for it by TrackKinematicOverlaps.
    void ForgetFixture(b2Fixture* fixture);
    // Delivers every queued report, including those queued by the callbacks themselves.
    void Dispatch(const ColliderLookup& find);


private:
    using PairKey = std::pair<uint64_t, uint64_t>;      // collider ids, smaller first
    using FixturePair = std::pair<b2Fixture*, b2Fixture*>;
    struct PairState {
        int touching = 0;                               // fixture pairs of these colliders touching
        bool trigger = false;                           // decided when the pair first touched
    };
    struct Report {
        uint64_t idA = 0;
        uint64_t idB = 0;
        std::string tagA;                               // tags as they were when queued
        std::string tagB;
        bool trigger = false;
        bool began = false;                             // enter; exit otherwise
    };

    std::map<PairKey, PairState> pairs;
    std::set<FixturePair> kinematicTouching;            // fixture pairs found by our own overlap tests
    std::vector<Report> queue;

    void Touch(b2Fixture& a, b2Fixture& b);
    void Untouch(b2Fixture& a, b2Fixture& b);
    void Deliver(const Report& report, bool sideA, const ColliderLookup& find) const;
    static Collider2D* ColliderOf(b2Fixture& fixture);
};

} // namespace lumo
