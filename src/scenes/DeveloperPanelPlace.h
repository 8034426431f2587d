#pragma once

namespace lumo {

class SceneObject;

// The developer panel's layer ("play/debug"): made empty and hidden as the root's last child and
// kept there, over anything the root gains while the game runs (the test advertisement's view is
// added on top when it opens). The developer panel's builder fills it and shows it.
struct DeveloperPanelPlace {
    // Makes the layer as the next child of the play scene's root, with the root's keeper that
    // puts it back on top after whatever was added over it during a frame.
    static DeveloperPanelPlace Make(SceneObject& root);

    SceneObject& layer;
};

} // namespace lumo
