/*
 * Converts a colour to a JSON object of four float channels and back, strict about the text as a
 * whole but lenient about single channels.
 */
#include "economy/ColorJson.h"

#include "platform/JsonWriter.h"

#include <nlohmann/json.hpp>

namespace lumo {
namespace {

// A value of another type, such as a string, also reads 0. Numbers are not clamped: 1.5 stays 1.5.
float Channel(const nlohmann::json& object, const char* key) {
    const auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return 0.0f;
    return it->get<float>();
}

} // namespace

void ColorJson::Write(JsonWriter& w, const Color& c) {
    w.BeginObject();
    w.Key("a"); w.Float(c.a);
    w.Key("r"); w.Float(c.r);
    w.Key("g"); w.Float(c.g);
    w.Key("b"); w.Float(c.b);
    w.EndObject();
}

std::string ColorJson::ToJson(const Color& color) {
    JsonWriter w;
    Write(w, color);
    return w.Take();
}

std::optional<Color> ColorJson::FromJson(std::string_view text) {
    // With exceptions off, malformed text gives a discarded value.
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded() || !parsed.is_object()) return std::nullopt;
    return Color{Channel(parsed, "r"), Channel(parsed, "g"), Channel(parsed, "b"), Channel(parsed, "a")};
}

} // namespace lumo
