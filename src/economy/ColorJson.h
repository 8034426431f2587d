#pragma once
#include "platform/Color.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumo {

class JsonWriter;

// The save's colour converter: a colour is an object {"a","r","g","b"} of 32-bit floats, in that
// order. The save writer writes every floor's and host's colour through it; the developers'
// self-test reads one back through it.
class ColorJson {
public:
    static void Write(JsonWriter& writer, const Color& color);
    static std::string ToJson(const Color& color);
    // Empty when the text is not such an object; absent channels read 0, as the save's reader has them.
    static std::optional<Color> FromJson(std::string_view text);
};

} // namespace lumo
