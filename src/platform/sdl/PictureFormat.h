#pragma once
#include "platform/Math.h"

#include <optional>
#include <string_view>

namespace lumo {

enum class PictureKind { Svg, Png, Unknown };

// What a picture file is and its own size, read from its bytes without decoding it: the SVG
// root's width and height attributes (the viewBox when they are missing or relative), or a PNG's
// header. Stateless.
class PictureFormat {
public:
    // By content first (PNG signature, an <svg> root), the file name's extension second.
    static PictureKind Detect(std::string_view fileName, std::string_view bytes);
    // The SVG's width x height in its own units (px; absolute units at 96 per inch).
    static std::optional<Vector2> SvgSize(std::string_view svg);
    static std::optional<Vector2> PngSize(std::string_view png);
    // Either of the above, by kind.
    static std::optional<Vector2> Size(PictureKind kind, std::string_view bytes);

    // One SVG length ("120", "120px", "1.5in"); none for percentages, unknown units or <= 0.
    static std::optional<float> ParseSvgLength(std::string_view text);
};

} // namespace lumo
