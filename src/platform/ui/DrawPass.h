#pragma once
#include "platform/Math.h"

namespace lumo {

class Renderer;
class SceneObject;

// Draws a scene tree: every enabled Drawable of every active object, parents before children and
// siblings in order, with the canvas groups' alpha multiplied down and a clip pushed for each
// Mask around its children. An element wholly outside the current clip is not drawn (its children
// are still visited). Stateless between runs.
class DrawPass {
public:
    static void Run(SceneObject& root, Renderer& renderer);

private:
    static void Visit(SceneObject& object, Renderer& renderer, float alpha, const Rect* clip);
};

} // namespace lumo
