#pragma once

namespace lumo {

class Renderer;
class SceneObject;

// Draws a scene tree: every enabled Drawable of every active object, parents before children and
// siblings in order, with the canvas groups' alpha multiplied down and a clip pushed for each
// Mask around its children. Stateless.
class DrawPass {
public:
    static void Run(SceneObject& root, Renderer& renderer);

private:
    static void Visit(SceneObject& object, Renderer& renderer, float alpha);
};

} // namespace lumo
