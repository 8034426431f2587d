#pragma once
#include "platform/Color.h"
#include "platform/text/FontMetrics.h"
#include "platform/text/TextRun.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

enum class HorizontalAlignment { Left, Center, Right };
enum class VerticalAlignment { Top, Middle, Bottom };

enum class TextOverflow {
    Overflow, // every line is kept, even those past the box's bottom
    Truncate, // lines whose bottom would pass the box's bottom are dropped
};

// A sprite's width over its height, by name; 1 is assumed when it answers 0 or less (unknown).
using SpriteAspect = std::function<float(std::string_view name)>;

// How a label lays out its text. Sizes are in the pixels the text is drawn at. Plain value.
struct LayoutSettings {
    float fontSize = 20.0f;     // the label's size; run sizes scale it
    float pixelsPerUnit = 1.0f; // pixels per unit of an absolute <size=N>
    Color color;                // the label's colour, for runs that carry none
    bool bold = false;          // the whole label bold; runs add their own
    float boxWidth = 0.0f;
    float boxHeight = 0.0f;
    HorizontalAlignment horizontal = HorizontalAlignment::Left;
    VerticalAlignment vertical = VerticalAlignment::Top;
    bool wordWrap = true;
    TextOverflow overflow = TextOverflow::Overflow;
    SpriteAspect spriteAspect; // empty: every sprite is square
};

// One thing to draw: a stretch of text in one style, or a sprite. Box coordinates: origin at the
// box's top-left corner, y down.
struct PlacedPiece {
    RunKind kind = RunKind::Text; // Text or Sprite
    std::string text;             // the characters, or the sprite's name
    float x = 0.0f;               // left edge
    float baseline = 0.0f;        // text stands on it; a sprite's bottom edge
    float width = 0.0f;
    float height = 0.0f;    // text: ascent + descent; sprite: its pixel size
    float pixelSize = 0.0f; // the size the piece is drawn at
    Color color;            // sprites: white, with the label's alpha (they are not tinted)
    bool bold = false;
};

// One laid-out line and the pieces on it, left to right.
struct TextLine {
    std::vector<PlacedPiece> pieces;
    float x = 0.0f;        // left edge of the line's content after alignment
    float top = 0.0f;
    float baseline = 0.0f;
    float width = 0.0f;    // without the spaces at its end
    float height = 0.0f;   // the line height of its tallest size
};

// The result of a layout; the label caches it until its text, size or colour changes.
struct LaidOutText {
    std::vector<TextLine> lines;
    float width = 0.0f;  // the widest line
    float height = 0.0f; // all the lines together
    bool truncated = false; // lines were dropped to stay inside the box
};

// Lays styled runs out in lines inside a box: wraps at spaces and after hyphens (breaking a word
// wider than the box between characters), sizes each line by its tallest size, and aligns lines
// in the box. Knows no font library: it measures through FontMetrics. Stateless entry points;
// each call owns its working data.
class TextLayout {
public:
    static LaidOutText Layout(const std::vector<TextRun>& runs, FontMetrics& metrics, const LayoutSettings& settings);
    // Parses the rich text first (RichTextParser::Parse), then lays it out.
    static LaidOutText Layout(std::string_view richText, FontMetrics& metrics, const LayoutSettings& settings);

private:
    static bool CheckSettings(const LayoutSettings& settings);
    static void Truncate(LaidOutText& text, float boxHeight);
    static void Align(LaidOutText& text, const LayoutSettings& settings);
};

} // namespace lumo
