/*
 * Works out what kind of picture a file holds and how large it is, using small scanners over the
 * bytes instead of a full XML or PNG decoder. Detect and SvgSize share RootSvgTag, which isolates
 * the root's attribute text; Attribute then picks values from it, and ParseSvgLength and
 * ViewBoxSize turn them into numbers. PNG sizes come straight from fixed header offsets. The
 * string views point into the caller's bytes, so those must outlive them, and failure at any stage
 * is reported as an empty optional.
 */
#include "platform/sdl/PictureFormat.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>

namespace lumo {
namespace {

constexpr std::string_view kPngSignature = "\x89PNG\r\n\x1a\n";

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsSpace(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsSpace(s.back())) s.remove_suffix(1);
    return s;
}

// Only `s` is folded to lower case, and only for ASCII letters, so `suffix` must be given in lower
// case.
bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
    if (s.size() < suffix.size()) return false;
    const std::string_view tail = s.substr(s.size() - suffix.size());
    for (std::size_t i = 0; i < suffix.size(); ++i) {
        const char c = tail[i] >= 'A' && tail[i] <= 'Z' ? static_cast<char>(tail[i] - 'A' + 'a') : tail[i];
        if (c != suffix[i]) return false;
    }
    return true;
}

// The text of the root element's opening tag (between "<svg" and ">"), skipping the XML
// declaration, comments and a doctype; none when the first element is not an svg.
std::optional<std::string_view> RootSvgTag(std::string_view text) {
    std::size_t at = 0;
    while ((at = text.find('<', at)) != std::string_view::npos) {
        const std::string_view rest = text.substr(at);
        if (rest.starts_with("<!--")) {
            // The search starts after the four characters of the opening marker, so its own dashes
            // cannot serve as part of the closing one. Comments are tested before the general "<!"
            // case because they may contain '>'.
            const std::size_t end = text.find("-->", at + 4);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 3;
        } else if (rest.starts_with("<?") || rest.starts_with("<!")) {
            const std::size_t end = text.find('>', at);
            if (end == std::string_view::npos) return std::nullopt;
            at = end + 1;
        } else {
            std::size_t name = at + 1;
            // Steps over the namespace prefix, so "<svg:svg ...>" is read like "<svg ...>".
            if (rest.starts_with("<svg:")) name += 4;
            const std::string_view tag = text.substr(name);
            // The character after "svg" must end the name, which keeps an element such as
            // "<svgfoo>" from passing as the root.
            if (!tag.starts_with("svg") || tag.size() < 4 || !(IsSpace(tag[3]) || tag[3] == '>' || tag[3] == '/')) {
                return std::nullopt;
            }
            const std::size_t end = text.find('>', name);
            if (end == std::string_view::npos) return std::nullopt;
            // The three characters of "svg" are dropped and '>' is left out: "<svg width='5'>"
            // gives " width='5'". For "<svg>" the result is an empty view, which still counts as
            // found.
            return text.substr(name + 3, end - name - 3);
        }
    }
    return std::nullopt;
}

// The value of attribute `name` in an opening tag's attribute text; none when absent.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    std::size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        const std::size_t nameStart = i;
        while (i < tag.size() && tag[i] != '=' && !IsSpace(tag[i])) ++i;
        const std::string_view attr = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // A name with no '=' after it has no value, so scanning goes on with the next name.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // An unquoted value ends the whole search, since there is no closing quote to tell where
        // the next attribute begins.
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;
        const char quote = tag[i++];
        const std::size_t valueEnd = tag.find(quote, i);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        // The name is compared only after the value has been delimited, so text inside another
        // attribute's value is never mistaken for a name. The comparison is case-sensitive and the
        // first match wins.
        if (attr == name) return tag.substr(i, valueEnd - i);
        i = valueEnd + 1;
    }
    return std::nullopt;
}

// Reads a number from the front of `text` and moves the view past it, leaving the rest to the
// caller: "1.5in" returns 1.5 and leaves "in". On failure `text` is unchanged. std::from_chars
// ignores the locale and accepts neither leading spaces nor a leading '+', so callers strip those
// first.
std::optional<float> ParseNumber(std::string_view& text) {
    float value = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || !std::isfinite(value)) return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

// viewBox="min-x min-y width height", separated by spaces and/or commas.
std::optional<Vector2> ViewBoxSize(std::string_view text) {
    std::array<float, 4> values{};
    for (float& v : values) {
        while (!text.empty() && (IsSpace(text.front()) || text.front() == ',')) text.remove_prefix(1);
        if (!text.empty() && text.front() == '+') text.remove_prefix(1);
        const std::optional<float> n = ParseNumber(text);
        if (!n) return std::nullopt;
        v = *n;
    }
    // All four numbers must parse, but only width and height are checked and returned; "0 0 200
    // 100" gives {200, 100}.
    if (values[2] <= 0.0f || values[3] <= 0.0f) return std::nullopt;
    return Vector2{values[2], values[3]};
}

// The caller must make sure that four bytes exist at `at`. The bytes 00 00 01 40 give 1 * 256 + 64
// = 320; the unsigned cast stops a byte above 127 from setting all the higher bits.
uint32_t BigEndian32(std::string_view bytes, std::size_t at) {
    uint32_t v = 0;
    for (std::size_t i = 0; i < 4; ++i) v = (v << 8) | static_cast<uint8_t>(bytes[at + i]);
    return v;
}

} // namespace

PictureKind PictureFormat::Detect(std::string_view fileName, std::string_view bytes) {
    if (bytes.starts_with(kPngSignature)) return PictureKind::Png;
    // Tests whether a root tag was found, not whether it has attributes, so a bare "<svg>" is
    // enough.
    if (RootSvgTag(bytes)) return PictureKind::Svg;
    if (EndsWithNoCase(fileName, ".png")) return PictureKind::Png;
    if (EndsWithNoCase(fileName, ".svg")) return PictureKind::Svg;
    return PictureKind::Unknown;
}

std::optional<float> PictureFormat::ParseSvgLength(std::string_view text) {
    text = Trim(text);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    const std::optional<float> number = ParseNumber(text);
    if (!number || *number <= 0.0f) return std::nullopt;
    // What ParseNumber left over is the unit, so "12pt" gives 12 * 96 / 72 = 16. The match is
    // exact and case-sensitive; "%" and "em" are not in the table and end in no value.
    const std::string_view unit = Trim(text);
    // Absolute units at the 96 pixels per inch that SVG renderers use.
    struct UnitScale {
        std::string_view unit;
        float pixels;
    };
    static constexpr std::array<UnitScale, 7> kUnits{{
        {"", 1.0f}, {"px", 1.0f}, {"pt", 96.0f / 72.0f}, {"pc", 16.0f},
        {"in", 96.0f}, {"cm", 96.0f / 2.54f}, {"mm", 96.0f / 25.4f},
    }};
    for (const UnitScale& u : kUnits) {
        if (unit == u.unit) return *number * u.pixels;
    }
    return std::nullopt;
}

std::optional<Vector2> PictureFormat::SvgSize(std::string_view svg) {
    const std::optional<std::string_view> tag = RootSvgTag(svg);
    if (!tag) return std::nullopt;
    const auto length = [&](std::string_view name) -> std::optional<float> {
        const std::optional<std::string_view> value = Attribute(*tag, name);
        return value ? ParseSvgLength(*value) : std::nullopt;
    };
    const std::optional<float> width = length("width");
    const std::optional<float> height = length("height");
    // With both sides given the viewBox is not consulted. A side that is absent or does not parse,
    // such as "100%", counts as not given below.
    if (width && height) return Vector2{*width, *height};
    const std::optional<std::string_view> viewBoxText = Attribute(*tag, "viewBox");
    const std::optional<Vector2> viewBox = viewBoxText ? ViewBoxSize(*viewBoxText) : std::nullopt;
    if (!viewBox) return std::nullopt;
    // One side given: the other follows the viewBox's proportions.
    if (width) return Vector2{*width, *width * viewBox->y / viewBox->x};
    // With a viewBox of 200 x 100, a height of 50 alone gives a width of 50 * 200 / 100 = 100.
    if (height) return Vector2{*height * viewBox->x / viewBox->y, *height};
    return viewBox;
}

std::optional<Vector2> PictureFormat::PngSize(std::string_view png) {
    // Signature (8), IHDR length (4) and type (4), then width and height, big-endian.
    if (png.size() < 24 || !png.starts_with(kPngSignature) || png.substr(12, 4) != "IHDR") return std::nullopt;
    const uint32_t width = BigEndian32(png, 16);
    const uint32_t height = BigEndian32(png, 20);
    // PNG limits each side to 2^31 - 1, so larger values are rejected along with zero.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) return std::nullopt;
    return Vector2{static_cast<float>(width), static_cast<float>(height)};
}

std::optional<Vector2> PictureFormat::Size(PictureKind kind, std::string_view bytes) {
    switch (kind) {
    case PictureKind::Svg: return SvgSize(bytes);
    case PictureKind::Png: return PngSize(bytes);
    case PictureKind::Unknown: break;
    }
    return std::nullopt;
}

} // namespace lumo
