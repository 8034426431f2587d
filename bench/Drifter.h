#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Image;

// How a drifting picture moves.
enum class DriftKind {
    Position, // to and fro about its place
    Scale,    // grows and shrinks about its centre
};

// A benchmark's moving picture: on Start it loops one tween on its object for ever (its anchored
// position or its scale, yoyo) and runs a routine that changes the picture's alpha every frame,
// so every frame has tweens, routines and a changed draw to do. Owned by its object.
class Drifter : public Component {
public:
    void Start() override;

    Image* image = nullptr;                  // the picture whose alpha pulses
    DriftKind kind = DriftKind::Position;
    Vector2 travel{24.0f, 12.0f};            // units from its place to the far end (Position)
    float growth = 0.25f;                    // scale at the far end, less one (Scale)
    float seconds = 1.0f;                    // one way
    float phase = 0.0f;                      // radians: neighbours do not pulse in step

private:
    Routine Pulse();
};

// What AddDriftingImages makes.
struct DriftOptions {
    int count = 1000;
    std::string sprite;                      // one picture for all, a path under data/
    Vector2 size{48.0f, 48.0f};              // canvas units
    bool mixScale = true;                    // every other one scales; false: all move
};

// Adds `options.count` pictures under `parent` (an object under the canvas), spread evenly over
// the canvas, each with a Drifter. Returns how many it made.
int AddDriftingImages(SceneObject& parent, const DriftOptions& options);

} // namespace lumo
