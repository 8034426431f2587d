#pragma once

namespace lumo {

// An RGBA colour with 32-bit float channels in 0..1, as the authored records carry them.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    bool operator==(const Color&) const = default;
};

} // namespace lumo
