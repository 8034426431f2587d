#pragma once
#include "platform/ui/LayoutGroup.h"

namespace lumo {

// Lays its children out in one row (horizontal) or one column (vertical, from the top), with
// spacing between them. With control on, the group sets the children's sizes from what they ask
// for (min, preferred, then flexible shares of what is left); force-expand gives each child at
// least one flexible share. The base of HorizontalLayoutGroup and VerticalLayoutGroup; owned by
// its object.
class LinearLayoutGroup : public LayoutGroup {
public:
    explicit LinearLayoutGroup(Axis direction);

    void SetLayoutAlong(Axis axis) override;
    LayoutSizes LayoutSizesAlong(Axis axis) override;

    Axis direction() const { return mainAxis; }

    float spacing = 0.0f;
    bool controlChildWidth = false;
    bool controlChildHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;

protected:
    void AppendSettings(std::vector<float>& values) const override;

private:
    Axis mainAxis; // the axis children follow one another along

    bool Controls(Axis axis) const { return axis == Axis::Horizontal ? controlChildWidth : controlChildHeight; }
    bool Expands(Axis axis) const { return axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight; }
    // What a child asks for along the axis as this group sees it.
    LayoutSizes ChildSizes(const SceneObject& child, Axis axis) const;
    void LayOutAcross(const std::vector<SceneObject*>& children, Axis axis);
    void LayOutAlong(const std::vector<SceneObject*>& children, Axis axis);
    // Places the child at `inset` from the start edge; sizes it too when the group controls the axis.
    void Place(SceneObject& child, Axis axis, float inset, float size) const;
};

} // namespace lumo
