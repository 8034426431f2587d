#pragma once
#include "platform/text/TextLayout.h"
#include "platform/text/TextRun.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutProvider.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class TextMeasurer;

// Rich text in a rect: the text library's tags (<sprite name=...>, <color=#...>, <size=N%>, <b>,
// line breaks), a font size in canvas units, colour, bold, alignment and word wrap (the font size
// stays what it is set to). The layout is kept until the text, size, colour, bold, alignment,
// wrapping or the rect's size changes; runs are drawn with DrawText, inline sprites with
// DrawImage. Owned by its object.
class Label : public Graphic, public LayoutProvider {
public:
    Label() = default;
    explicit Label(std::string text, float fontSize = 32.0f);

    const std::string& text() const { return content; }
    void SetText(std::string newText);
    // The text as a reader sees it: tags removed, line breaks as '\n' (what scripts compare).
    std::string PlainText() const;

    float fontSize() const { return size; }
    void SetFontSize(float newSize);
    bool bold() const { return boldFace; }
    void SetBold(bool value) { boldFace = value; }
    HorizontalAlignment horizontalAlignment() const { return horizontal; }
    VerticalAlignment verticalAlignment() const { return vertical; }
    void SetAlignment(HorizontalAlignment h, VerticalAlignment v);
    bool wordWrap() const { return wrap; }
    void SetWordWrap(bool value) { wrap = value; }
    TextOverflow overflow() const { return overflowMode; }
    void SetOverflow(TextOverflow mode) { overflowMode = mode; }

    // Inline sprites are pictures in this folder under data/, "<name>.svg"; a name with a '.' in it
    // is taken as a path of its own under data/.
    const std::string& spriteFolder() const { return spriteDirectory; }
    void SetSpriteFolder(std::string folder);
    std::string SpritePath(std::string_view spriteName) const;

    // The text laid out in the current rect (box coordinates: top-left origin, y down).
    const LaidOutText& CurrentLayout();

    void Draw(const DrawContext& context) override;
    // Preferred width: the text on one line per line break; preferred height: at the current width.
    LayoutSizes LayoutSizesAlong(Axis axis) override;

    std::optional<Color> shadowColor; // a copy of the text drawn under it, offset, when set
    Vector2 shadowOffset{2.0f, -2.0f};

private:
    // Everything a layout depends on; a layout is reused while its key is unchanged.
    struct CacheKey {
        uint64_t revision = 0;  // text and sprite folder
        const TextMeasurer* measurer = nullptr;
        float fontSize = 0.0f;
        Color color;
        bool bold = false;
        HorizontalAlignment horizontal = HorizontalAlignment::Left;
        VerticalAlignment vertical = VerticalAlignment::Top;
        bool wrap = false;
        TextOverflow overflow = TextOverflow::Overflow;
        Vector2 box;
        bool operator==(const CacheKey&) const = default;
    };
    struct CachedText {
        CacheKey key;
        LaidOutText text;
        bool valid = false;
    };

    std::string content;
    std::vector<TextRun> runs; // parsed from content
    uint64_t revision = 1;
    float size = 32.0f;
    bool boldFace = false;
    HorizontalAlignment horizontal = HorizontalAlignment::Center;
    VerticalAlignment vertical = VerticalAlignment::Middle;
    bool wrap = true;
    TextOverflow overflowMode = TextOverflow::Overflow;
    std::string spriteDirectory = "art/ui/sprites";
    CachedText shown;     // in the rect, as drawn
    CachedText oneLine;   // unwrapped, for the preferred width
    CachedText atWidth;   // wrapped at the current width, nothing dropped, for the preferred height

    TextMeasurer& Measurer() const;
    const LaidOutText& LayOut(CachedText& cache, const CacheKey& key);
    CacheKey MeasuringKey(Vector2 box, bool wrapText) const;
    void DrawPieces(const DrawContext& context, const LaidOutText& laid, Vector2 offset,
                    std::optional<Color> flatColor) const;
};

} // namespace lumo
