#pragma once
#include "platform/Color.h"

#include <cmath>
#include <optional>
#include <string>

namespace lumo {

enum class RunKind {
    Text,      // characters in one style
    Sprite,    // an inline picture, by name
    LineBreak, // ends the line
};

// A size carried by a run: a scale of the label's own size (<size=150%>) or an absolute size in
// the label's units (<size=24>). Plain value.
struct TextSize {
    float value = 1.0f;    // the scale, or the absolute size
    bool absolute = false; // false: `value` scales the label's size

    static TextSize Scale(float factor) { return {factor, false}; }
    static TextSize Absolute(float units) { return {units, true}; }

    // The size in pixels for a label drawn at `labelPixels`, with `pixelsPerUnit` pixels per unit
    // of absolute size; the label's size when the result would not be a positive number.
    float PixelSize(float labelPixels, float pixelsPerUnit) const {
        const float pixels = absolute ? value * pixelsPerUnit : value * labelPixels;
        return std::isfinite(pixels) && pixels > 0.0f ? pixels : labelPixels;
    }

    bool operator==(const TextSize&) const = default;
};

// One stretch of parsed rich text with the style in effect over it. Produced by RichTextParser,
// owned by whoever asked for the parse (usually a label, beside its cached layout).
struct TextRun {
    RunKind kind = RunKind::Text;
    std::string text;           // UTF-8 characters (Text) or the sprite's name (Sprite); empty for LineBreak
    std::optional<Color> color; // none: the label's colour
    TextSize size;              // Scale(1): the label's size
    bool bold = false;

    bool operator==(const TextRun&) const = default;
};

} // namespace lumo
