#pragma once

namespace lumo {

enum class Axis { Horizontal, Vertical };

// The sizes a layout element asks for along one axis.
struct LayoutSizes {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f; // share of the room left over after preferred sizes

    bool operator==(const LayoutSizes&) const = default;
};

// A component whose object has a natural size that layout groups and size fitters respect
// (labels, images, layout groups themselves). Heights are asked after widths have been set, so a
// wrapping label can answer for the width it was given.
class LayoutProvider {
public:
    virtual ~LayoutProvider() = default;
    virtual LayoutSizes LayoutSizesAlong(Axis axis) = 0;
};

} // namespace lumo
