/*
 * Reports how much space a row or column of children needs, and divides the space it really gets
 * among them. Along the main axis the children's sizes add up; across it the largest one counts.
 * Both the request and the placement read children through ChildSizes, so the two agree on what
 * each child asks for.
 */
#include "platform/ui/LinearLayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectUtility.h"

#include <algorithm>

namespace lumo {

LinearLayoutGroup::LinearLayoutGroup(Axis direction) : mainAxis(direction) {}

void LinearLayoutGroup::AppendSettings(std::vector<float>& values) const {
    values.insert(values.end(), {spacing, controlChildWidth ? 1.0f : 0.0f, controlChildHeight ? 1.0f : 0.0f,
                                 childForceExpandWidth ? 1.0f : 0.0f, childForceExpandHeight ? 1.0f : 0.0f});
}

LayoutSizes LinearLayoutGroup::ChildSizes(const SceneObject& child, Axis axis) const {
    LayoutSizes sizes;
    if (Controls(axis)) {
        sizes = LayoutUtility::SizesOf(child, axis);
    } else {
        const float own = RectUtility::Along(child.RectSize(), axis);
        // A child the group doesn't size has equal min and preferred, so a shortage of room never
        // shrinks its slot.
        sizes = {own, own, 0.0f};
    }
    // This holds for children the group doesn't size too: their slot grows, and Place aligns them
    // inside it.
    if (Expands(axis)) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::LayoutSizesAlong(Axis axis) {
    const float pad = PaddingTotal(axis);
    const std::vector<SceneObject*> children = Children();
    LayoutSizes total{pad, pad, 0.0f};
    for (const SceneObject* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        if (axis == mainAxis) {
            total = {total.min + s.min, total.preferred + s.preferred, total.flexible + s.flexible};
        } else {
            total = {std::max(total.min, s.min + pad), std::max(total.preferred, s.preferred + pad),
                     std::max(total.flexible, s.flexible)};
        }
    }
    // Three children have two gaps. The count test also keeps size() - 1 from wrapping round when
    // there are no children.
    if (axis == mainAxis && children.size() > 1) {
        const float gaps = spacing * static_cast<float>(children.size() - 1);
        total.min += gaps;
        total.preferred += gaps;
    }
    total.preferred = std::max(total.preferred, total.min);
    return total;
}

void LinearLayoutGroup::SetLayoutAlong(Axis axis) {
    const std::vector<SceneObject*> children = Children();
    if (axis == mainAxis) {
        LayOutAlong(children, axis);
    } else {
        LayOutAcross(children, axis);
    }
}

void LinearLayoutGroup::LayOutAcross(const std::vector<SceneObject*>& children, Axis axis) {
    const float room = OwnSize(axis) - PaddingTotal(axis);
    for (SceneObject* child : children) {
        // With a room of 100, a child of min 20 and preferred 60 gets 60, or the full 100 if it is
        // flexible. A min of 120 wins over the room and the child sticks out.
        const LayoutSizes s = ChildSizes(*child, axis);
        // As much of the room as it may take: up to preferred, or all of it when flexible.
        const float size = std::clamp(room, s.min, s.flexible > 0.0f ? std::max(room, s.min) : s.preferred);
        Place(*child, axis, StartOffset(axis, size), size);
    }
}

void LinearLayoutGroup::LayOutAlong(const std::vector<SceneObject*>& children, Axis axis) {
    const LayoutSizes total = LayoutSizesAlong(axis);
    const float own = OwnSize(axis);
    float position = PaddingStart(axis);
    float perFlexible = 0.0f;
    // For an own size of 300, a preferred total of 200 and 2 flexible shares, each share adds 50.
    const float surplus = own - total.preferred;
    if (surplus > 0.0f) {
        if (total.flexible > 0.0f) {
            perFlexible = surplus / total.flexible;
        } else {
            // With no flexible child to take the surplus, the children are aligned as one block.
            // The total includes the padding, so it is taken off to get the block's length.
            position = StartOffset(axis, total.preferred - PaddingTotal(axis));
        }
    }
    // Between min and preferred when the room is short of what they prefer.
    float towardsPreferred = 1.0f;
    // For a total min of 100 and preferred of 200, an own size of 150 gives 0.5, and each child
    // lands halfway between its two sizes. Below 100 the factor stays 0, so children keep their
    // min and run past the end. Equal totals skip the division by zero.
    if (total.preferred > total.min) towardsPreferred = std::clamp((own - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (SceneObject* child : children) {
        const LayoutSizes s = ChildSizes(*child, axis);
        const float size = s.min + (s.preferred - s.min) * towardsPreferred + s.flexible * perFlexible;
        Place(*child, axis, position, size);
        position += size + spacing;
    }
}

void LinearLayoutGroup::Place(SceneObject& child, Axis axis, float inset, float size) const {
    if (Controls(axis)) {
        RectUtility::PlaceFromStartEdge(child, axis, inset, size);
        return;
    }
    // The child keeps its size and sits in its slot as the alignment says.
    const float own = RectUtility::Along(child.RectSize(), axis);
    // A child 40 long in a slot of 100 has 60 to spare; a fraction of 0.5 moves it 30 in.
    RectUtility::PlaceFromStartEdge(child, axis, inset + (size - own) * AlignmentFraction(axis), own);
}

} // namespace lumo
