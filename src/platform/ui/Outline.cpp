/*
 * Mirrors one distance into four diagonals, so its signs affect only their order.
 */
#include "platform/ui/Outline.h"

namespace lumo {

std::array<Vector2, 4> Outline::Offsets() const {
    const float x = effectDistance.x;
    const float y = effectDistance.y;
    return {Vector2{x, y}, Vector2{-x, y}, Vector2{x, -y}, Vector2{-x, -y}};
}

} // namespace lumo
