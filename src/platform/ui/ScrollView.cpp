/*
 * Moves a content object beneath a view by drag, wheel, direct request or its own momentum, and
 * reports the normalized position when it changes. Bounds are compared in the view's local space,
 * and OffsetToStayInside supplies the correction that the movers share. LateUpdate springs and
 * glides the content; AfterLayout holds clamped content to its ends and reports. Drags, wheel
 * steps and glides leave reporting to AfterLayout, while direct requests report at once.
 */
#include "platform/ui/ScrollView.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Below these the content counts as inside its ends, and a speed as stopped.
constexpr float kInsideTolerance = 0.001f;
constexpr float kStoppedSpeed = 1.0f;

// Axis 0 is x and axis 1 is y, which lets the loops below treat both alike.
float& At(Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }
float At(const Vector2& v, int axis) { return axis == 0 ? v.x : v.y; }

// How far content pulled `overshoot` past an end is shown past it: less and less the further it
// is pulled, never more than a view's length.
float Resisted(float overshoot, float viewLength) {
    if (viewLength <= 0.0f) return 0.0f;
    // In a view 200 long, a pull of 200 shows about 71 and a pull of 400 about 105, creeping
    // towards 200.
    const float shown = (1.0f - 1.0f / (std::abs(overshoot) * 0.55f / viewLength + 1.0f)) * viewLength;
    return std::copysign(shown, overshoot);
}

// A critically damped spring from `current` towards `target`, taking about `smoothTime`; `speed`
// carries over between frames.
float SpringTowards(float current, float target, float& speed, float smoothTime, float dt) {
    // The floor keeps a smoothing time of zero from dividing by zero.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float next = target + (change + temp) * decay;
    // Never past the target.
    if ((target - current > 0.0f) == (next > target)) {
        // Reached when the step crosses the target from either side; dropping the speed as well
        // prevents a swing back.
        next = target;
        speed = 0.0f;
    }
    return next;
}

bool IsBelow(const SceneObject& object, const SceneObject& ancestor) {
    // The search starts at the parent, so an object is not below itself; ScrollToShow tests for
    // the content itself separately.
    for (const SceneObject* o = object.parent(); o != nullptr; o = o->parent()) {
        if (o == &ancestor) return true;
    }
    return false;
}

} // namespace

const SceneObject& ScrollView::View() const { return viewport != nullptr ? *viewport : object(); }

ScrollView::Bounds ScrollView::ViewBounds() const {
    const Rect r = View().LocalRect();
    return {{r.x, r.y}, {r.x + r.width, r.y + r.height}};
}

ScrollView::Bounds ScrollView::ContentBounds() const {
    // With no content nothing is hidden, so the normalized position falls back to its resting
    // values.
    if (content == nullptr) return ViewBounds();
    const Rect r = RectUtility::BoundsIn(*content, View());
    const Vector2 viewSize = ViewBounds().Size();
    const Vector2 pivot = content->rect() != nullptr ? content->rect()->pivot : Vector2{0.5f, 0.5f};
    Vector2 centre = r.Center();
    Vector2 size{r.width, r.height};
    for (int axis = 0; axis < 2; ++axis) {
        // Content shorter than the view is treated as if it filled it, growing away from its
        // pivot. In a view 300 tall, content 100 tall with its pivot at the top has an excess of
        // 200: the centre drops by 100 and the size becomes 300, so the content rests at the top.
        const float excess = At(viewSize, axis) - At(size, axis);
        if (excess > 0.0f) {
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = At(viewSize, axis);
        }
    }
    return {centre - size * 0.5f, centre + size * 0.5f};
}

Vector2 ScrollView::OffsetToStayInside(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted || content == nullptr) return offset;
    const Bounds view = ViewBounds();
    // The result is what must be added after moving by `delta`. With the view from -300 to 0 and
    // the moved content from -500 to -20, the high end is 20 inside, so the offset is 20. The
    // content box is at least as long as the view, so both ends cannot be inside at once.
    const Bounds moved{ContentBounds().min + delta, ContentBounds().max + delta};
    for (int axis = 0; axis < 2; ++axis) {
        if (!UsesAxis(axis)) continue;
        const float belowStart = At(view.min, axis) - At(moved.min, axis); // < 0: the content's low end is inside the view
        const float beyondEnd = At(view.max, axis) - At(moved.max, axis);  // > 0: its high end is inside the view
        if (belowStart < -kInsideTolerance) {
            At(offset, axis) = belowStart;
        } else if (beyondEnd > kInsideTolerance) {
            At(offset, axis) = beyondEnd;
        }
    }
    return offset;
}

float ScrollView::NormalizedAlong(int axis) const {
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    // Nothing to scroll: the start is shown (top for a vertical view).
    if (hidden <= kInsideTolerance) return axis == 1 ? 1.0f : 0.0f;
    // With the view from -300 to 0, content from -500 to 0 hides 200 and gives 1, its top showing;
    // moved up by 200 it gives 0.
    return (At(view.min, axis) - At(bounds.min, axis)) / hidden;
}

void ScrollView::SetNormalizedPosition(Vector2 position) {
    // Each axis reports for itself, so a change of both can call onValueChanged twice, first with
    // the new x and the old y.
    SetNormalizedAlong(0, position.x);
    SetNormalizedAlong(1, position.y);
}

void ScrollView::SetNormalizedAlong(int axis, float value) {
    // Clamping lets a NaN through, and it would then stick in the content's position.
    if (content == nullptr || !std::isfinite(value)) return;
    // The old position must be recorded before the move; otherwise a first report would only set
    // the baseline and the jump would go unnoticed.
    TakeBaseline();
    const Bounds view = ViewBounds();
    const Bounds bounds = ContentBounds();
    const float hidden = At(bounds.Size(), axis) - At(view.Size(), axis);
    if (hidden <= 0.0f) return;
    // The reverse of NormalizedAlong: a value of 1 with 200 hidden and a view starting at -300
    // puts the content's low end at -500.
    const float wantedMin = At(view.min, axis) - std::clamp(value, 0.0f, 1.0f) * hidden;
    Vector2 position = ContentPosition();
    At(position, axis) += wantedMin - At(bounds.min, axis);
    At(speed, axis) = 0.0f;
    SetContentPosition(position);
    ReportIfMoved();
}

bool ScrollView::ScrollToShow(const SceneObject& target) {
    if (content == nullptr || (&target != content && !IsBelow(target, *content))) {
        Log::Warning("ScrollView: " + target.Path() + " is not in the content of " + object().Path());
        return false;
    }
    TakeBaseline();
    const Rect box = RectUtility::BoundsIn(target, View());
    const Bounds shown{{box.x, box.y}, {box.x + box.width, box.y + box.height}};
    const Bounds view = ViewBounds();
    Vector2 delta;
    for (int axis = 0; axis < 2; ++axis) {
        if (!UsesAxis(axis)) continue;
        const bool tooBig = At(shown.Size(), axis) > At(view.Size(), axis);
        // Too big to fit: show its start (its top, its left edge).
        if (tooBig) {
            At(delta, axis) = axis == 1 ? At(view.max, 1) - At(shown.max, 1) : At(view.min, 0) - At(shown.min, 0);
        } else if (At(shown.min, axis) < At(view.min, axis)) {
            // The smallest move that brings the target in: a low end at -350 in a view starting at
            // -300 moves up 50. A target already in full view leaves the delta at zero.
            At(delta, axis) = At(view.min, axis) - At(shown.min, axis);
        } else if (At(shown.max, axis) > At(view.max, axis)) {
            At(delta, axis) = At(view.max, axis) - At(shown.max, axis);
        }
    }
    Vector2 position = ContentPosition() + delta;
    // Lining up a target close to an end could pull the content past it, so the move is corrected
    // before it is applied.
    position += OffsetToStayInside(position - ContentPosition());
    speed = {};
    SetContentPosition(position);
    ReportIfMoved();
    return true;
}

Vector2 ScrollView::ContentPosition() const {
    if (content == nullptr) return {};
    return content->rect() != nullptr ? content->rect()->anchoredPosition : content->localPosition().xy();
}

void ScrollView::SetContentPosition(Vector2 position) {
    if (content == nullptr) return;
    const Vector2 current = ContentPosition();
    // Locked axes are restored here, so callers may pass a position with both components changed.
    if (!horizontal) position.x = current.x;
    if (!vertical) position.y = current.y;
    if (RectTransform* r = content->rect()) {
        r->anchoredPosition = position;
    } else {
        content->SetLocalPosition({position.x, position.y, content->localPosition().z});
    }
}

Vector2 ScrollView::PointerInContentSpace(Vector2 pointer) const {
    // The parent's space stays put while the content scrolls. Measuring in the content's own space
    // would feed each move back into the next.
    const SceneObject* space = content != nullptr && content->parent() != nullptr ? content->parent() : &View();
    return space->WorldToLocal(pointer);
}

void ScrollView::BeginDrag(Vector2 pointer) {
    if (!isActiveAndEnabled() || content == nullptr) return;
    TakeBaseline();
    isDragging = true;
    speed = {};
    // Drag works from these two starting points instead of adding up steps, so rounding and
    // resistance do not build up.
    dragPointerStart = PointerInContentSpace(pointer);
    dragContentStart = ContentPosition();
}

void ScrollView::Drag(Vector2 pointer) {
    if (!isDragging || content == nullptr) return;
    Vector2 position = dragContentStart + (PointerInContentSpace(pointer) - dragPointerStart);
    // Bounds are read at the content's present place, so the offset needs the difference from
    // there, not from the start of the drag.
    const Vector2 offset = OffsetToStayInside(position - ContentPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vector2 viewSize = ViewBounds().Size();
        // `position` sits at the end now; show part of the pull past it.
        for (int axis = 0; axis < 2; ++axis) {
            // The offset points back inside, so subtracting a resisted part moves outwards again:
            // an offset of -200 in a view 200 long shows about 71 past the end.
            if (At(offset, axis) != 0.0f) At(position, axis) -= Resisted(At(offset, axis), At(viewSize, axis));
        }
    }
    SetContentPosition(position);
}

// The speed is left as it is, so LateUpdate can carry on with a glide.
void ScrollView::EndDrag() { isDragging = false; }

void ScrollView::Scroll(float wheel) {
    if (!isActiveAndEnabled() || content == nullptr || !std::isfinite(wheel)) return;
    TakeBaseline();
    const float distance = wheel * scrollSensitivity;
    // Towards the end: a vertical list's content moves up, a horizontal one's to the left.
    const Vector2 delta = vertical ? Vector2{0.0f, distance} : Vector2{-distance, 0.0f};
    Vector2 position = ContentPosition() + delta;
    // Elastic content stops at its end here as well; the wheel never stretches it.
    if (movementType != MovementType::Unrestricted) position += OffsetToStayInside(position - ContentPosition());
    speed = {};
    SetContentPosition(position);
}

void ScrollView::LateUpdate() {
    if (content == nullptr) return;
    const float dt = time().unscaledDeltaTime;
    // A frame of no length would divide by zero in the speed below.
    if (dt <= 0.0f) return;
    const Vector2 offset = OffsetToStayInside({});
    if (!isDragging && (offset != Vector2{} || speed != Vector2{})) SpringAndGlide(dt, offset);
    if (isDragging && inertia) {
        // A smoothed speed of the last frames, so a flick keeps going once it is let go.
        const Vector2 frameSpeed = (ContentPosition() - previousPosition) / dt;
        // The weight grows with the frame: 0.02 seconds blends in a fifth of the new speed, and
        // 0.1 or more takes it whole.
        speed = Lerp(speed, frameSpeed, std::min(1.0f, dt * 10.0f));
    }
    // Kept up to date outside drags too, so the first frame of a drag is compared with the frame
    // just before it.
    previousPosition = ContentPosition();
}

void ScrollView::SpringAndGlide(float dt, Vector2 offset) {
    Vector2 position = ContentPosition();
    for (int axis = 0; axis < 2; ++axis) {
        if (!UsesAxis(axis)) continue;
        float& v = At(speed, axis);
        if (movementType == MovementType::Elastic && At(offset, axis) != 0.0f) {
            At(position, axis) = SpringTowards(At(position, axis), At(position, axis) + At(offset, axis), v, elasticity, dt);
            if (std::abs(v) < kStoppedSpeed) v = 0.0f;
        } else if (inertia) {
            // The rate is the share of speed left after one second, whatever the frame length: at
            // 0.25, two frames of half a second each halve the speed.
            v *= std::pow(decelerationRate, dt);
            if (std::abs(v) < kStoppedSpeed) v = 0.0f;
            At(position, axis) += v * dt;
        } else {
            v = 0.0f;
        }
    }
    if (movementType == MovementType::Clamped) position += OffsetToStayInside(position - ContentPosition());
    SetContentPosition(position);
}

void ScrollView::AfterLayout() {
    if (content == nullptr || !isActiveAndEnabled()) return;
    // Layout may have resized the content or the view. Clamped content is put back at once, while
    // elastic content is left for the spring.
    if (movementType == MovementType::Clamped && !isDragging) {
        SetContentPosition(ContentPosition() + OffsetToStayInside({}));
    }
    ReportIfMoved();
}

void ScrollView::OnDisable() {
    // A view that is enabled again starts at rest instead of resuming an old drag or glide.
    isDragging = false;
    speed = {};
}

void ScrollView::TakeBaseline() {
    if (hasReported) return;
    reported = normalizedPosition();
    hasReported = true;
}

void ScrollView::ReportIfMoved() {
    const Vector2 now = normalizedPosition();
    if (!hasReported) {
        // The first look only sets what later moves are compared with.
        reported = now;
        hasReported = true;
        return;
    }
    // Small changes return without updating the baseline, so a slow drift adds up until it is
    // reported.
    if (std::abs(now.x - reported.x) < 1e-5f && std::abs(now.y - reported.y) < 1e-5f) return;
    // Stored before the call, so a listener that sets the same position again finds no change and
    // does not set off another report.
    reported = now;
    onValueChanged(now);
}

} // namespace lumo
