#pragma once

namespace lumo {

class SceneObject;

// The tutorial's layer ("play/tutorial"): made empty and hidden over the pop-up stacks, where the
// play scene's layers put it; the tutorial's builder fills it and shows it.
struct TutorialPlace {
    // Makes the layer as the next child of the play scene's root.
    static TutorialPlace Make(SceneObject& root);

    SceneObject& layer;
};

} // namespace lumo
