#pragma once
#include "platform/ui/LayoutProvider.h"

namespace lumo {

class SceneObject;

// Runs layout controllers over a subtree: every width first (fitters on an object before its
// groups, parents before children), then every height, so wrapped text is measured at its final
// width. Stateless.
class LayoutRebuilder {
public:
    // Lays out the subtree under `root` now.
    static void ForceRebuildLayoutImmediate(SceneObject& root);
    // The frame's layout pass: rebuilds each layout whose controllers are dirty or whose inputs changed.
    static void RebuildChanged(SceneObject& sceneRoot);
    // The top of the chain of layout groups that `object` sits in (itself when its parent has none).
    static SceneObject& LayoutRoot(SceneObject& object);

private:
    static void ApplyAlong(SceneObject& object, Axis axis);
    static void MarkBuilt(SceneObject& object);
    static bool NeedsRebuild(const SceneObject& object);
};

} // namespace lumo
