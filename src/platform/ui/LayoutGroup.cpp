/*
 * Supplies the placement arithmetic that layout groups share, and the snapshot of inputs that
 * shows when a group must be laid out again. The snapshot covers the group's size and settings and
 * each child's rect settings and requested sizes.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectUtility.h"

namespace lumo {
namespace {

void AppendSizes(std::vector<float>& values, LayoutSizes s) {
    values.insert(values.end(), {s.min, s.preferred, s.flexible});
}

void AppendVector(std::vector<float>& values, Vector2 v) { values.insert(values.end(), {v.x, v.y}); }

} // namespace

std::vector<SceneObject*> LayoutGroup::Children() const { return LayoutUtility::LaidOutChildren(object()); }

float LayoutGroup::PaddingTotal(Axis axis) const {
    return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

float LayoutGroup::PaddingStart(Axis axis) const { return axis == Axis::Horizontal ? padding.left : padding.top; }

float LayoutGroup::AlignmentFraction(Axis axis) const {
    const int index = static_cast<int>(childAlignment);
    // The enum runs row by row in threes, so its order must stay: MiddleRight is 5, giving column
    // 2 (fraction 1) and row 1 (fraction 0.5).
    const int step = axis == Axis::Horizontal ? index % 3 : index / 3;
    return static_cast<float>(step) * 0.5f;
}

float LayoutGroup::StartOffset(Axis axis, float required) const {
    // For size 300, a block of 200 and paddings 10 and 30, the surplus is 60; centred, the block
    // starts at 10 + 30 = 40. An oversized block makes the surplus negative.
    const float surplus = OwnSize(axis) - (required + PaddingTotal(axis));
    return PaddingStart(axis) + surplus * AlignmentFraction(axis);
}

float LayoutGroup::OwnSize(Axis axis) const { return RectUtility::Along(object().RectSize(), axis); }

LayoutInputs LayoutGroup::CurrentInputs() {
    LayoutInputs inputs;
    AppendVector(inputs.values, object().RectSize());
    inputs.values.insert(inputs.values.end(), {padding.left, padding.right, padding.top, padding.bottom,
                                               static_cast<float>(childAlignment)});
    AppendSettings(inputs.values);
    for (SceneObject* child : Children()) {
        // Recording the pointers in order means that adding, removing or reordering children also
        // counts as a change.
        inputs.objects.push_back(child);
        const RectTransform& r = *child->rect();
        AppendVector(inputs.values, r.sizeDelta);
        AppendVector(inputs.values, r.pivot);
        AppendVector(inputs.values, r.anchorMin);
        AppendVector(inputs.values, r.anchorMax);
        AppendSizes(inputs.values, LayoutUtility::SizesOf(*child, Axis::Horizontal));
        AppendSizes(inputs.values, LayoutUtility::SizesOf(*child, Axis::Vertical));
    }
    return inputs;
}

} // namespace lumo
