#pragma once
#include "platform/ui/LayoutController.h"

#include <vector>

namespace lumo {

// Where a group puts its children when they do not fill it.
enum class ChildAlignment {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

// Space kept free inside a group's edges, in canvas units.
struct Padding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// The base of the groups that arrange their object's children (horizontal, vertical, grid): the
// padding and alignment they share, and the sizes the group itself asks for. Children that are
// inactive, have no rect or ignore layout are left alone. Owned by its object.
class LayoutGroup : public LayoutController, public LayoutProvider {
public:
    Padding padding;
    ChildAlignment childAlignment = ChildAlignment::UpperLeft;

protected:
    std::vector<SceneObject*> Children() const;
    float PaddingTotal(Axis axis) const;   // both edges
    float PaddingStart(Axis axis) const;   // left or top
    // 0 at the start edge (left, top), 0.5 centred, 1 at the end edge.
    float AlignmentFraction(Axis axis) const;
    // Where a block `required` long (padding excluded) starts, given the group's size and alignment.
    float StartOffset(Axis axis, float required) const;
    float OwnSize(Axis axis) const;

    LayoutInputs CurrentInputs() override;
    // The group's own settings, so a change to them is seen as a change of input.
    virtual void AppendSettings(std::vector<float>& values) const = 0;
};

} // namespace lumo
