#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/PointerHandler.h"

#include <functional>
#include <vector>

namespace lumo {

class Image;
class SceneObject;

// A dim over its object's whole rect with holes cut where the tutorial wants the player to look
// and tap: its pieces are child images that take the taps meant for what lies beneath, laid out as
// the cells of the grid the holes' edges make, every cell outside a hole filled. A tap in a hole
// falls through to the control below. With a transparent colour it is a tap blocker that shows
// nothing. It is the handler of its pieces' presses, so a press on the dim ends here rather than
// at a control it lies inside. Owned by its object; the tutorial's builder sets the lit parts and
// the spotlight.
class SpotlightDim : public Component, public PointerHandler {
public:
    // Lays the pieces out again when a hole or the own rect has changed; the colour is kept
    // on every piece each frame.
    void LateUpdate() override;
    // Shown again: laid out at once, so no stale piece covers a new hole for a frame.
    void OnEnable() override;
    // The same, now (a test, or a caller that cannot wait for the frame's end).
    void Refresh();

    // The holes as they stand, in the object's own units, clipped to its rect.
    std::vector<Rect> Holes() const;
    // The pieces shown now.
    size_t PieceCount() const { return shownPieces; }

    Color color{0.0f, 0.0f, 0.0f, 0.6f};         // the dim's, on every piece
    std::vector<const SceneObject*> litParts;     // each lights a hole while active in the hierarchy
    std::function<const SceneObject*()> spotlight; // one more hole: what it returns; null: none
    float padding = 10.0f;                        // room around each lit box

private:
    // The box of `part` in the object's own units, grown by the padding.
    Rect BoxOf(const SceneObject& part) const;
    void Rebuild(const Rect& own, const std::vector<Rect>& holes);
    // The piece for cell `index` of the layout, made the first time it is needed.
    Image& Piece(size_t index);
    void Place(Image& piece, const Rect& own, const Rect& cell) const;
    static bool Inside(Vector2 point, const std::vector<Rect>& holes);

    std::vector<Image*> pieces; // every piece made so far; those past shownPieces are hidden
    size_t shownPieces = 0;
    std::vector<Rect> builtHoles; // what the pieces were laid out for
    Rect builtRect;
    bool built = false;
};

} // namespace lumo
