/*
 * Parses rich text into runs, lays them out on demand and draws the placed pieces. Setters only
 * store values; a layout is redone when it is next asked for and its key no longer matches. Text
 * and sprite folder enter the key through a revision counter, the other settings directly. Three
 * separate caches serve drawing, preferred width and preferred height, so these requests do not
 * push out each other's results.
 */
#include "platform/ui/Label.h"

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/text/RichTextParser.h"
#include "platform/ui/Outline.h"
#include "platform/ui/RoughTextMeasurer.h"
#include "platform/ui/TextMeasurerMetrics.h"
#include "platform/ui/UiSystem.h"

#include <cmath>

namespace lumo {
namespace {

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

} // namespace

// The runs are parsed from content, since text has been moved from by then; this relies on content
// being declared before runs. A rejected font size leaves the default of 32.
Label::Label(std::string text, float fontSize) : content(std::move(text)), runs(ParseRichText(content)) {
    SetFontSize(fontSize);
}

void Label::SetText(std::string newText) {
    // Setting the same text again keeps the revision, so scripts can do it every frame without a
    // new parse or layout.
    if (newText == content) return;
    content = std::move(newText);
    runs = ParseRichText(content);
    ++revision;
}

std::string Label::PlainText() const { return RichTextParser::PlainText(content); }

void Label::SetFontSize(float newSize) {
    if (!std::isfinite(newSize) || newSize <= 0.0f) {
        Log::Warning("Label: ignored font size " + std::to_string(newSize));
        return;
    }
    size = newSize;
}

void Label::SetAlignment(HorizontalAlignment h, VerticalAlignment v) {
    horizontal = h;
    vertical = v;
}

void Label::SetSpriteFolder(std::string folder) {
    while (!folder.empty() && folder.back() == '/') folder.pop_back();
    spriteDirectory = std::move(folder);
    ++revision; // sprites' proportions may differ
}

std::string Label::SpritePath(std::string_view spriteName) const {
    // With the default folder, "coin" becomes "art/ui/sprites/coin.svg", while "art/coin.png"
    // comes back unchanged because it has a dot.
    if (spriteName.find('.') != std::string_view::npos) return std::string(spriteName);
    return spriteDirectory + "/" + std::string(spriteName) + ".svg";
}

TextMeasurer& Label::Measurer() const {
    // With no interface system (a scene not yet running) labels still measure, roughly.
    static RoughTextMeasurer fallback;
    UiSystem* ui = UiSystem::Of(engine());
    return ui != nullptr ? ui->textMeasurer() : fallback;
}

const LaidOutText& Label::CurrentLayout() {
    CacheKey key{revision, &Measurer(), size, color(), boldFace, horizontal, vertical, wrap, overflowMode,
                 object().RectSize()};
    // Wrapping needs a width to wrap at.
    key.wrap = wrap && key.box.x > 0.0f;
    return LayOut(shown, key);
}

Label::CacheKey Label::MeasuringKey(Vector2 box, bool wrapText) const {
    // Colour and alignment do not change sizes; fixed values keep these layouts across such changes.
    return {revision, &Measurer(), size, Color{}, boldFace, HorizontalAlignment::Left, VerticalAlignment::Top,
            wrapText, TextOverflow::Overflow, box};
}

// The returned reference points into the cache, so its contents change with the next layout made
// in that same cache.
const LaidOutText& Label::LayOut(CachedText& cache, const CacheKey& key) {
    if (cache.valid && cache.key == key) return cache.text;
    LayoutSettings settings;
    settings.fontSize = key.fontSize;
    settings.color = key.color;
    settings.bold = key.bold;
    settings.boxWidth = key.box.x;
    settings.boxHeight = key.box.y;
    settings.horizontal = key.horizontal;
    settings.vertical = key.vertical;
    settings.wordWrap = key.wrap;
    settings.overflow = key.overflow;
    TextMeasurer& measurer = Measurer();
    UiSystem* ui = UiSystem::Of(engine());
    Renderer* renderer = ui != nullptr ? ui->renderer() : nullptr;
    settings.spriteAspect = [this, renderer](std::string_view name) {
        const Vector2 picture = renderer != nullptr ? renderer->ImageSize(SpritePath(name)) : Vector2{};
        // Width over height, so a 64 by 32 picture gives 2. An unknown size gives 0, which also
        // avoids dividing by zero.
        return picture.y > 0.0f ? picture.x / picture.y : 0.0f;
    };
    TextMeasurerMetrics metrics(measurer);
    cache.text = TextLayout::Layout(runs, metrics, settings);
    cache.key = key;
    cache.valid = true;
    return cache.text;
}

LayoutSizes Label::LayoutSizesAlong(Axis axis) {
    if (axis == Axis::Horizontal) return {0.0f, LayOut(oneLine, MeasuringKey({}, false)).width, 0.0f};
    const float width = object().RectSize().x;
    // Reads the rect's current width, so the width must be set before the height is asked for. At
    // zero width wrapping is turned off, as there is nothing to wrap at.
    return {0.0f, LayOut(atWidth, MeasuringKey({width, 0.0f}, wrap && width > 0.0f)).height, 0.0f};
}

void Label::Draw(const DrawContext& context) {
    if (object().rect() == nullptr || content.empty()) return;
    const Color tint = DrawColor(context);
    if (tint.a <= 0.0f) return;
    const LaidOutText& laid = CurrentLayout();
    // Order matters, since later pieces cover earlier ones: shadow first, then the outline copies,
    // then the text itself on top.
    if (shadowColor) DrawPieces(context, laid, shadowOffset, *shadowColor);
    if (const Outline* outline = GetComponent<Outline>(); outline != nullptr && outline->enabled()) {
        for (const Vector2 offset : outline->Offsets()) DrawPieces(context, laid, offset, outline->effectColor);
    }
    DrawPieces(context, laid, {}, std::nullopt);
}

void Label::DrawPieces(const DrawContext& context, const LaidOutText& laid, Vector2 offset,
                       std::optional<Color> flatColor) const {
    const Rect box = object().LocalRect();
    const Affine2D toWorld = object().LocalToWorld();
    // Piece colours carry the label's colour already; the state tint and the groups' alpha remain.
    const Color over{stateTint().r, stateTint().g, stateTint().b, stateTint().a * context.alpha};
    for (const TextLine& line : laid.lines) {
        for (const PlacedPiece& piece : line.pieces) {
            // The layout measures down from the top of the box, while the rect's y runs up. With
            // box.y -50, height 100 and a baseline at 30, the piece sits at y 20.
            const Vector2 at{box.x + piece.x + offset.x, box.y + box.height - piece.baseline + offset.y};
            if (piece.kind == RunKind::Text) {
                Color c = Multiply(piece.color, over);
                // A flat copy takes its own colour but fades with the text: a shadow alpha of 0.5
                // on text at 0.5 draws at 0.25.
                if (flatColor) c = Color{flatColor->r, flatColor->g, flatColor->b, flatColor->a * c.a};
                context.renderer.DrawText(piece.text, piece.pixelSize, piece.bold, c,
                                          toWorld * Affine2D::Compose(at, 0.0f, {1.0f, 1.0f}));
            } else if (piece.kind == RunKind::Sprite && !flatColor) {
                // Sprites stand on the baseline and reach up by their height. They are left out of
                // shadow and outline copies, which draw text only.
                const std::array<Vector2, 4> corners{
                    toWorld.Apply(at), toWorld.Apply({at.x, at.y + piece.height}),
                    toWorld.Apply({at.x + piece.width, at.y + piece.height}), toWorld.Apply({at.x + piece.width, at.y})};
                context.renderer.DrawImage(SpritePath(piece.text), corners, Multiply(piece.color, over));
            }
        }
    }
}

} // namespace lumo
