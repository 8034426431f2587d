#pragma once
#include <string>

namespace lumo {

class JsonWriter;
class SceneObject;

// Where every visible text of a scene is drawn, for `dump`: each label's drawn rectangle (the
// glyphs' extent, not its rect) and the rectangle of the plate, panel or button it sits on, both in
// canvas units (origin at the centre, y up), clipped to the masks above it; a text wholly under an
// opaque plate drawn after it is left out, as the player cannot see it. The layout checks of
// `make screens` and the screenshot tests read them, so a text over a text or outside its box is
// found without looking at pixels. Used by ProgramHost; owns nothing.
class TextBoxes {
public:
    // Writes {"texts": [{path, text, rect, box, boxRect, order}], "plates": [{rect, order}]}: rects
    // as [x, y, width, height] with x and y at the lower-left corner, box the path of the text's
    // plate (empty for the canvas), order the place in the drawing order. The plates are the opaque
    // ones drawn over part of a text, which hide that part.
    static void Write(const SceneObject& root, JsonWriter& out);
};

} // namespace lumo
