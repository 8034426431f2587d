#pragma once
#include "platform/scene/Component.h"
#include "platform/ui/LayoutProvider.h"

#include <vector>

namespace lumo {

class SceneObject;

// What a layout controller's result depends on: the objects it lays out and the numbers it reads.
struct LayoutInputs {
    std::vector<const SceneObject*> objects;
    std::vector<float> values;

    bool operator==(const LayoutInputs&) const = default;
};

// The base of the components that set rects: layout groups (their children) and size fitters
// (their own object). The layout pass rebuilds a controller when it is marked dirty or when its
// inputs differ from those of its last rebuild, so scene code never has to ask for a rebuild.
// Owned by its object.
class LayoutController : public Component {
public:
    // Sets what it controls along the axis; the rebuilder runs every horizontal pass first.
    virtual void SetLayoutAlong(Axis axis) = 0;
    // Fitters size their own object, before the groups on it lay out its children.
    virtual bool ControlsOwnSize() const { return false; }

    void SetDirty() { dirty = true; }
    bool NeedsRebuild();
    // Remembers the inputs as they are after a rebuild.
    void MarkBuilt();

    void OnEnable() override { SetDirty(); }

protected:
    virtual LayoutInputs CurrentInputs() = 0;

private:
    bool dirty = true;
    LayoutInputs lastInputs; // at the last rebuild
};

} // namespace lumo
