/*
 * Moves a floor figure along its local x and keeps a matching looping animation on it. The host
 * and crew behaviour is an endless routine: it draws a walk or a rest, starts a tween for a walk,
 * waits for the same number of seconds, idles briefly and draws again. The demonstration walk is a
 * separate looping tween sequence with its own remembered starting place. Both take their numbers
 * from one random generator. Drawing layers are imitated by changing the figure's place among its
 * siblings.
 */
#include "presentation/FigureAnimationController.h"

#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"

#include <cmath>

namespace lumo {
namespace {

// How far each role strays from the floor's centre, as a share of the floor's width.
constexpr float kHostReach = 0.4f;
constexpr float kCrewReach = 0.25f;

} // namespace

void FigureAnimationController::Start() {
    // A figure assigned beforehand is kept.
    if (figure == nullptr) figure = GetComponent<SkeletonFigure>();
}

void FigureAnimationController::SetActive(bool active) {
    SceneObject& shown = figure != nullptr ? figure->object() : object();
    shown.SetActive(active);
}

void FigureAnimationController::SetFigureSkin(const std::string& skinName) {
    if (figure != nullptr) figure->SetSkin(skinName);
}

void FigureAnimationController::SetFigureAnimation(const std::string& animationName) {
    // With no figure the name is dropped, not remembered for later.
    if (figure != nullptr) figure->SetAnimation(0, animationName, true);
}

void FigureAnimationController::PlayIdleAnimation() { SetFigureAnimation(idleBiasa); }

void FigureAnimationController::FlipX(bool flip) {
    if (figure != nullptr) figure->SetFlipX(flip);
}

void FigureAnimationController::SetSortingLayer(const std::string& layerName, int32_t order) {
    sortingLayer = layerName;
    sortingOrder = order;
    OrderAmongSiblings();
}

void FigureAnimationController::StartHostAnimation() { StartSequence(Role::Host); }
void FigureAnimationController::StopHostAnimation() { StopSequence(Role::Host); }
void FigureAnimationController::StartCrewAnimation() { StartSequence(Role::Crew); }
void FigureAnimationController::StopCrewAnimation() { StopSequence(Role::Crew); }

void FigureAnimationController::StartSequence(Role role) {
    // Starting a role again replaces its routine; otherwise two loops would steer the same figure.
    StopSequence(role);
    // Whatever else was moving the figure would fight the stroll.
    if (Engine* e = engine()) e->tweens().KillTarget(&object());
    sequences[static_cast<size_t>(role)] = StartRoutine(BehaviourSequence(role));
}

void FigureAnimationController::StopSequence(Role role) {
    RoutineHandle& running = sequences[static_cast<size_t>(role)];
    if (running) StopRoutine(running);
    running = {};
    // Both roles share moveTween, so stopping either one ends the walk under way.
    KillMove();
}

void FigureAnimationController::KillMove() {
    moveTween.Kill();
    moveTween = {};
}

Routine FigureAnimationController::BehaviourSequence(Role role) {
    isAnimating = true;
    // The routine may be started before Start has found the figure or its skeleton state exists;
    // nothing is drawn or moved until both are there.
    co_await WaitUntil([this] { return figure != nullptr && figure->state() != nullptr; });
    const bool host = role == Role::Host;
    // Read once per run: a floor that changes width counts only after the behaviour is restarted.
    const float width = FloorWidth();
    // On a floor 400 wide a host reaches 160 to either side and a crew member 100.
    const float reach = (host ? kHostReach : kCrewReach) * width;
    while (true) {
        // Two walks in five are of the first kind, two of the second, and one draw in five is a
        // rest.
        const float r = Uniform(0.0f, 1.0f);
        const int variant = DrawVariant();
        if (r <= 0.4f) {
            // A short walk that leans towards the right-hand side of the floor.
            const float seconds = Uniform(1.0f, 1.5f);
            const float k = Uniform(0.4f, 0.5f);
            // With width 400 and k 0.45 the lower end is -90, so a host draws from -90 up to 160
            // and a crew member from -90 up to 100.
            BeginWalk(Uniform(-k * width / 2.0f, reach), seconds, variant);
            co_await WaitSeconds(seconds);
        } else if (r <= 0.8f) {
            // A host takes four seconds whatever the distance, so its speed varies with the
            // target.
            const float seconds = host ? 4.0f : Uniform(1.0f, 2.0f);
            BeginWalk(Uniform(-reach, reach), seconds, variant);
            co_await WaitSeconds(seconds);
        } else {
            SetFigureAnimation(IdleName(variant));
            co_await WaitSeconds(Uniform(1.0f, 2.0f));
        }
        // This rest follows every branch, with a newly drawn variant. After an idle draw the two
        // rests add up to 1.5 to 2.5 seconds for a host and 2 to 3 for a crew member.
        SetFigureAnimation(IdleName(DrawVariant()));
        co_await WaitSeconds(host ? 0.5f : 1.0f);
    }
}

void FigureAnimationController::BeginWalk(float x, float seconds, int variant) {
    SceneObject* self = &object();
    // Compared before the tween starts, while the position is still the starting point; only a
    // target to the left flips the figure.
    FlipX(x < self->localPosition().x);
    SetFigureAnimation(WalkName(variant));
    KillMove();
    if (Engine* e = engine()) {
        moveTween = e->tweens().To([self] { return self->localPosition().x; },
                                   [self](float v) {
                                       // The position is read afresh at each step and only x
                                       // replaced, so changes made elsewhere to y and z are kept.
                                       Vector3 p = self->localPosition();
                                       p.x = v;
                                       self->SetLocalPosition(p);
                                   },
                                   x, seconds);
        // The target is what lets KillTarget in StartSequence find this tween.
        moveTween.SetEase(Ease::Linear).SetTarget(self);
    }
}

float FigureAnimationController::FloorWidth() const {
    if (floorRect != nullptr) return floorRect->RectSize().x;
    // Without a floor set, the figure walks within its parent's box.
    const SceneObject* parent = object().parent();
    // A width of 0 shrinks both walking ranges to the single point x = 0.
    return parent != nullptr ? parent->RectSize().x : 0.0f;
}

float FigureAnimationController::Uniform(float low, float high) {
    // Written as a negation so that NaN bounds also return low; the distribution requires ordered
    // bounds.
    if (!(high > low)) return low;
    std::uniform_real_distribution<float> pick(low, high);
    const float drawn = pick(random);
    // The distribution may round up to its upper end; the ranges here are half-open.
    return drawn < high ? drawn : std::nextafter(high, low);
}

int FigureAnimationController::DrawVariant() {
    // Both ends are included, so 0, 1 and 2 are equally likely.
    std::uniform_int_distribution<int> pick(0, 2);
    return pick(random);
}

const std::string& FigureAnimationController::IdleName(int variant) const {
    if (variant == 1) return idleKedip;
    if (variant == 2) return idleMangap;
    return idleBiasa;
}

const std::string& FigureAnimationController::WalkName(int variant) const {
    if (variant == 1) return jalanKedip;
    if (variant == 2) return jalanMangap;
    return jalanBiasa;
}

void FigureAnimationController::PlayWalkingAnimation() {
    if (walkingSequence.IsPlaying()) return;
    SceneObject* self = &object();
    // The starting place is taken once, 100 to the left of where the figure first stood. From x =
    // 30 it is -70 on every call; without the flag each restart would drift further left.
    if (!walkingPlaced) {
        walkingPlaced = true;
        initWalkingPos = self->localPosition() - Vector3{100.0f, 0.0f, 0.0f};
    }
    self->SetLocalPosition(initWalkingPos);
    Engine* e = engine();
    if (e == nullptr) return;
    // Rounded down to a whole number from 100 to 149. The target, duration and pause are drawn
    // once per call, so every loop repeats them.
    const float targetX = std::floor(Uniform(100.0f, 150.0f));
    const float seconds = Uniform(1.0f, 2.5f);
    const float pause = Uniform(0.1f, 0.5f);
    const auto moveTo = [e, self](float x, float duration) {
        TweenHandle move = e->tweens().To([self] { return self->localPosition().x; },
                                          [self](float v) {
                                              Vector3 p = self->localPosition();
                                              p.x = v;
                                              self->SetLocalPosition(p);
                                          },
                                          x, duration);
        move.SetEase(Ease::Linear).SetTarget(self);
        return move;
    };
    walkingSequence = e->tweens().CreateSequence();
    walkingSequence.AppendInterval(pause);
    walkingSequence.Append(moveTo(targetX, seconds));
    walkingSequence.AppendCallback([this] { FlipX(true); });
    walkingSequence.AppendInterval(pause);
    // The second pause makes the stop at the far end twice as long as the one at the start. With a
    // pause of 0.3 and 2 seconds each way, a loop lasts 4.9 seconds.
    walkingSequence.AppendInterval(pause);
    walkingSequence.Append(moveTo(-100.0f, seconds));
    walkingSequence.AppendCallback([this] { FlipX(false); });
    walkingSequence.SetLoops(-1, LoopType::Restart);
    walkingSequence.OnStart([this] { SetFigureAnimation(jalanBiasa); });
}

void FigureAnimationController::StopWalkingAnimation() {
    // The walk may be stopped on its way back, when the figure is still flipped.
    FlipX(false);
    walkingSequence.Kill();
    walkingSequence = {};
    // Before any demonstration walk initWalkingPos is still zero, and the figure stays where it
    // is.
    if (!(initWalkingPos == Vector3{})) object().SetLocalPosition(initWalkingPos);
}

void FigureAnimationController::OrderAmongSiblings() {
    SceneObject* parent = object().parent();
    if (parent == nullptr) return;
    // Siblings of the same layer stay in order of their sorting order: this one goes just before
    // the first that should draw over it, or else just after the last of its layer.
    int before = -1;
    int after = -1;
    for (const auto& sibling : parent->children()) {
        if (sibling.get() == &object()) continue;
        const auto* other = sibling->GetComponent<FigureAnimationController>();
        if (other == nullptr || other->sortingLayer != sortingLayer) continue;
        if (other->sortingOrder > sortingOrder) {
            if (before < 0) before = sibling->SiblingIndex();
        } else {
            // Overwritten at each match, so it ends as the last one; equal orders land here too,
            // which puts this figure after its equals.
            after = sibling->SiblingIndex();
        }
    }
    const int own = object().SiblingIndex();
    if (before >= 0) {
        // Taking this figure out shifts later siblings down by one. Moving from 1 to just before 4
        // therefore means index 3, while from 5 to before 2 it is 2.
        object().SetSiblingIndex(before > own ? before - 1 : before);
    } else if (after >= 0) {
        // The same shift applies here: from 1 to just after 3 gives 3, from 5 gives 4. With no
        // sibling in the layer the figure keeps its place.
        object().SetSiblingIndex(after > own ? after : after + 1);
    }
}

} // namespace lumo
