#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <array>

namespace lumo {

// An outline round the text of the Label on the same object: the text drawn in `effectColor`
// shifted by `effectDistance` to each of the four diagonals, under the text itself. Owned by its
// object; the label looks for it when it draws.
class Outline : public Component {
public:
    // Where the four outline copies sit relative to the text.
    std::array<Vector2, 4> Offsets() const;

    Color effectColor{0.0f, 0.0f, 0.0f, 0.5f};
    Vector2 effectDistance{1.0f, -1.0f}; // x and y reach of each copy
};

} // namespace lumo
