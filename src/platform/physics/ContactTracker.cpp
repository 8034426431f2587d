/*
 * Counts touching fixture pairs per pair of colliders and queues a report when the count leaves or
 * returns to zero. Box2D's callbacks and the tracker's own overlap tests both feed Touch and
 * Untouch, so the two sources share one count. Nothing is delivered while Box2D steps: the world
 * runs its step, then TrackKinematicOverlaps, then Dispatch, which finds the colliders again by
 * id. ForgetFixture has to run before a fixture is destroyed, since the overlap set holds raw
 * pointers.
 */
#include "platform/physics/ContactTracker.h"

#include "platform/physics/Collider2D.h"
#include "platform/physics/ContactReceiver2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/scene/SceneObject.h"

#include <algorithm>
#include <iterator>

namespace lumo {
namespace {

// Collects the fixtures whose boxes overlap a query box.
class FixtureQuery : public b2QueryCallback {
public:
    bool ReportFixture(b2Fixture* fixture) override {
        found.push_back(fixture);
        return true;
    }
    std::vector<b2Fixture*> found;
};

bool ShapesOverlap(b2Fixture& a, b2Fixture& b) {
    const b2Shape* shapeA = a.GetShape();
    const b2Shape* shapeB = b.GetShape();
    for (int32 i = 0; i < shapeA->GetChildCount(); ++i) {
        for (int32 j = 0; j < shapeB->GetChildCount(); ++j) {
            if (b2TestOverlap(shapeA, i, shapeB, j, a.GetBody()->GetTransform(), b.GetBody()->GetTransform())) {
                return true;
            }
        }
    }
    return false;
}

// Whether our overlap tests cover this pair: Box2D itself handles every pair with a dynamic side.
bool NeedsOwnTest(b2Fixture& own, b2Fixture& other) {
    const b2Body* ownBody = own.GetBody();
    const b2Body* otherBody = other.GetBody();
    if (ownBody == otherBody || otherBody->GetType() == b2_dynamicBody || !otherBody->IsEnabled()) return false;
    // The default filter applies the category, mask and group rules that Box2D uses for its own
    // pairs.
    b2ContactFilter defaultFilter;
    return defaultFilter.ShouldCollide(&own, &other);
}

std::pair<uint64_t, uint64_t> Ordered(uint64_t a, uint64_t b) { return a < b ? std::pair{a, b} : std::pair{b, a}; }

std::pair<b2Fixture*, b2Fixture*> Ordered(b2Fixture* a, b2Fixture* b) {
    return std::less<b2Fixture*>{}(a, b) ? std::pair{a, b} : std::pair{b, a};
}

} // namespace

Collider2D* ContactTracker::ColliderOf(b2Fixture& fixture) {
    return reinterpret_cast<Collider2D*>(fixture.GetUserData().pointer);
}

void ContactTracker::BeginContact(b2Contact* contact) { Touch(*contact->GetFixtureA(), *contact->GetFixtureB()); }

void ContactTracker::EndContact(b2Contact* contact) { Untouch(*contact->GetFixtureA(), *contact->GetFixtureB()); }

void ContactTracker::Touch(b2Fixture& a, b2Fixture& b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr || ca == cb) return;
    PairState& state = pairs[Ordered(ca->id(), cb->id())];
    // If two pieces of one collider touch the same other collider, the count goes 0, 1, 2 and only
    // the first touch queues an enter. Untouch takes it back 2, 1, 0 and queues the exit at 0.
    if (state.touching++ > 0) return;
    state.trigger = a.IsSensor() || b.IsSensor();
    // Ids and copied tags are queued instead of pointers, since either collider may be gone by
    // delivery.
    queue.push_back({ca->id(), cb->id(), ca->tag(), cb->tag(), state.trigger, true});
}

void ContactTracker::Untouch(b2Fixture& a, b2Fixture& b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (ca == nullptr || cb == nullptr) return;
    const auto it = pairs.find(Ordered(ca->id(), cb->id()));
    if (it == pairs.end() || --it->second.touching > 0) return;
    queue.push_back({ca->id(), cb->id(), ca->tag(), cb->tag(), it->second.trigger, false});
    pairs.erase(it);
}

void ContactTracker::TrackKinematicOverlaps(b2World& world, std::span<b2Body* const> bodies) {
    std::set<FixturePair> now;
    for (b2Body* body : bodies) {
        // Box2D takes a disabled body's fixtures out of its broad phase, so they have no box to
        // ask for. Pairs found earlier are then missing from the new set and end.
        if (!body->IsEnabled()) continue;
        for (b2Fixture* own = body->GetFixtureList(); own != nullptr; own = own->GetNext()) {
            for (int32 child = 0; child < own->GetShape()->GetChildCount(); ++child) {
                FixtureQuery query;
                world.QueryAABB(&query, own->GetAABB(child));
                for (b2Fixture* other : query.found) {
                    // The box query is only coarse, so the shapes themselves are tested. Ordering
                    // the pair stores it once even when both bodies are tracked and find each
                    // other.
                    if (NeedsOwnTest(*own, *other) && ShapesOverlap(*own, *other)) now.insert(Ordered(own, other));
                }
            }
        }
    }
    // Ends first, so a collider pair whose touching moved from one piece to another stays in.
    std::vector<FixturePair> ended;
    std::set_difference(kinematicTouching.begin(), kinematicTouching.end(), now.begin(), now.end(), std::back_inserter(ended));
    for (const FixturePair& pair : ended) Untouch(*pair.first, *pair.second);
    std::vector<FixturePair> begun;
    std::set_difference(now.begin(), now.end(), kinematicTouching.begin(), kinematicTouching.end(), std::back_inserter(begun));
    for (const FixturePair& pair : begun) Touch(*pair.first, *pair.second);
    kinematicTouching = std::move(now);
}

void ContactTracker::ForgetFixture(b2Fixture* fixture) {
    for (auto it = kinematicTouching.begin(); it != kinematicTouching.end();) {
        if (it->first == fixture || it->second == fixture) {
            // Untouch reads the user data of both fixtures, so both must still be alive here.
            Untouch(*it->first, *it->second);
            it = kinematicTouching.erase(it);
        } else {
            ++it;
        }
    }
}

void ContactTracker::Dispatch(const ColliderLookup& find) {
    // Callbacks may remove colliders, which queues their exits; those go out in the same pass.
    while (!queue.empty()) {
        // The batch is moved out because callbacks can add to the queue, which could invalidate a
        // loop running over it.
        const std::vector<Report> batch = std::move(queue);
        queue.clear();
        for (const Report& report : batch) {
            Deliver(report, true, find);
            Deliver(report, false, find);
        }
    }
}

void ContactTracker::Deliver(const Report& report, bool sideA, const ColliderLookup& find) const {
    const uint64_t selfId = sideA ? report.idA : report.idB;
    const uint64_t otherId = sideA ? report.idB : report.idA;
    const std::string& otherTag = sideA ? report.tagB : report.tagA;
    const Collider2D* self = find(selfId);
    if (self == nullptr || self->destroyed() || !self->ReportsContactWith(otherTag)) return;
    std::vector<SceneObject*> targets{&self->object()};
    // A rigidbody on the collider's own object is left out, or its receivers would get the report
    // twice.
    if (const Rigidbody2D* rb = self->attachedRigidbody(); rb != nullptr && &rb->object() != &self->object()) {
        targets.push_back(&rb->object());
    }
    for (SceneObject* target : targets) {
        std::vector<Component*> components;
        for (const auto& c : target->components()) components.push_back(c.get());
        for (Component* c : components) {
            auto* receiver = dynamic_cast<ContactReceiver2D*>(c);
            // Tested just before the call, so a receiver disabled or marked destroyed by an
            // earlier callback is passed over.
            if (receiver == nullptr || c->destroyed() || !c->isActiveAndEnabled()) continue;
            // Looked up again for every call: an earlier callback may have removed either side.
            const Contact2D contact{find(selfId), find(otherId), otherTag};
            // Without the receiving collider the delivery stops. If only the other one is gone,
            // the report still goes out with a null otherCollider and the saved tag.
            if (contact.collider == nullptr) return;
            if (report.trigger) {
                report.began ? receiver->OnTriggerEnter2D(contact) : receiver->OnTriggerExit2D(contact);
            } else {
                report.began ? receiver->OnCollisionEnter2D(contact) : receiver->OnCollisionExit2D(contact);
            }
        }
    }
}

} // namespace lumo
