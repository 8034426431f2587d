#pragma once

namespace lumo {

class SceneObject;

// The play scene's top-level objects, in the order they are drawn (later ones over earlier ones)
// and hit-tested (later ones first). This is the one place that order is decided: the tower
// under the header and the footer, those under the pop-up stacks, the stacks under the
// tutorial, the tutorial under an advertisement, and the developer panel over everything.
// Each area's builder fills the layer it is handed; PlayScene owns the struct.
struct PlayLayers {
    // Makes every top-level object under `root` in drawing order, with the band each covers;
    // the stacks', the renovation's, the tutorial's and the developer panel's are hidden.
    static PlayLayers Make(SceneObject& root);

    SceneObject& root;
    SceneObject& background;     // the night sky behind the tower
    SceneObject& services;       // the game's service components; always active
    SceneObject& towerView;      // the visible band of the tower between header and footer
    SceneObject& tower;          // the scrolling content: roof, floors, lobby, underground
    SceneObject& drones;         // the drones fly over the tower, under the header
    SceneObject& header;
    SceneObject& footerTabPopUp; // under the footer, so its tabs stay in reach
    SceneObject& footer;
    SceneObject& globalPopUp;
    SceneObject& phoneUIPopUp;
    SceneObject& welcomePopUp;   // the welcome back's own stack, under the child stack's notices
    SceneObject& childPopUp;
    SceneObject& particles;      // coin showers, over every screen but the notices
    SceneObject& renovation;     // the renovation scene, over the stacks
    SceneObject& tutorial;       // empty and hidden until the tutorial fills it
    SceneObject& debug;          // empty and hidden until the developer panel fills it; stays on top
};

} // namespace lumo
