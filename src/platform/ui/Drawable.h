#pragma once

namespace lumo {

class Renderer;

// What the draw pass hands a drawable: the renderer and the alpha of the canvas groups above it.
// Lives on the stack of the draw pass for one call.
struct DrawContext {
    Renderer& renderer;
    float alpha = 1.0f; // product of the CanvasGroup alphas on and above the object
};

// Something the interface's draw pass draws: a component that also derives from this (Graphic,
// skeleton figures). The pass calls Draw on every enabled one of an active object, parents before
// children and siblings in order, so later siblings land on top.
class Drawable {
public:
    virtual ~Drawable() = default;
    virtual void Draw(const DrawContext& context) = 0;
};

} // namespace lumo
