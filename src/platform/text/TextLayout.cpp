/*
 * Turns styled runs into lines of placed pieces inside a box. LineBreaker decides which fragments
 * share a line; each line is then built on its own, with its pieces starting at x = 0 and its top
 * at 0. Lines that do not fit are dropped before alignment, because the vertical offset depends on
 * the total height of the lines that stay. Settings that cannot be used give an empty result and a
 * warning.
 */
#include "platform/text/TextLayout.h"

#include "platform/Log.h"
#include "platform/text/LineBreaker.h"
#include "platform/text/RichTextParser.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// Heights are sums of floats; a line this much past the box's bottom still counts as inside.
constexpr float kFitTolerance = 0.01f;

// Neighbouring fragments of one run's text become one piece, drawn and measured as a whole.
std::vector<Fragment> MergeFragments(const std::vector<Fragment>& fragments) {
    std::vector<Fragment> merged;
    merged.reserve(fragments.size());
    for (const Fragment& f : fragments) {
        // Byte ranges 0-5, 5-6 and 6-9 of one run become 0-9. A gap between ranges starts a new
        // piece, and so does a change of run, since the style may differ.
        const bool joins = !merged.empty() && f.kind != FragmentKind::Sprite &&
                           merged.back().kind != FragmentKind::Sprite && merged.back().run == f.run &&
                           merged.back().end == f.begin;
        if (joins) {
            // The width still holds the first fragment's value after this, which is why MakePiece
            // measures text again.
            merged.back().end = f.end;
        } else {
            merged.push_back(f);
        }
    }
    return merged;
}

// Leaves x and baseline at zero; BuildLine sets x within the line, and Align moves both into the
// box.
PlacedPiece MakePiece(const Fragment& f, const TextRun& run, FontMetrics& metrics, const LayoutSettings& settings) {
    PlacedPiece piece;
    piece.pixelSize = f.pixelSize;
    piece.bold = f.bold;
    if (f.kind == FragmentKind::Sprite) {
        piece.kind = RunKind::Sprite;
        piece.text = run.text;
        piece.width = f.width;
        piece.height = f.pixelSize;
        piece.color = Color{1.0f, 1.0f, 1.0f, settings.color.a};
        return piece;
    }
    piece.kind = RunKind::Text;
    piece.text = run.text.substr(f.begin, f.end - f.begin);
    piece.width = metrics.MeasureWidth(piece.text, f.pixelSize, f.bold);
    piece.height = metrics.Ascent(f.pixelSize) + metrics.Descent(f.pixelSize);
    // A tag's colour still fades with the label.
    piece.color = run.color.value_or(settings.color);
    // Only a tag's colour is multiplied, since the label's own already contains its alpha: a label
    // at 0.5 would otherwise drop to 0.25.
    if (run.color) piece.color.a *= settings.color.a;
    return piece;
}

// The line's pieces placed from x = 0, its top at 0 and its baseline below by the tallest ascent.
TextLine BuildLine(const BrokenLine& broken, const std::vector<TextRun>& runs, FontMetrics& metrics,
                   const LayoutSettings& settings) {
    TextLine line;
    float ascent = 0.0f;
    float descent = 0.0f;
    float lineHeight = 0.0f;
    // The three maxima are taken separately, so they may come from different sizes on the line.
    const auto takeSize = [&](float pixelSize) {
        ascent = std::max(ascent, metrics.Ascent(pixelSize));
        descent = std::max(descent, metrics.Descent(pixelSize));
        lineHeight = std::max(lineHeight, metrics.LineHeight(pixelSize));
    };
    // Without this an empty line would have no height and blank lines would collapse.
    if (broken.fragments.empty()) takeSize(broken.emptyPixelSize);
    for (const Fragment& f : MergeFragments(broken.fragments)) {
        takeSize(f.pixelSize);
        PlacedPiece piece = MakePiece(f, runs[f.run], metrics, settings);
        piece.x = line.width;
        line.width += piece.width;
        line.pieces.push_back(std::move(piece));
    }
    line.baseline = ascent;
    // With ascent 30, descent 10 and line height 36 the line is 40 high, so glyphs keep their
    // room. If the line height is larger, the extra space lies below the descent.
    line.height = std::max(lineHeight, ascent + descent);
    return line;
}

// Room 200 and used 120 give 40 at factor 0.5 and 80 at 1. Content larger than the room gives a
// negative offset: centred, it sticks out equally on both sides.
float AlignedOffset(float room, float used, float centreFactor) { return (room - used) * centreFactor; }

float HorizontalFactor(HorizontalAlignment alignment) {
    switch (alignment) {
    case HorizontalAlignment::Left: return 0.0f;
    case HorizontalAlignment::Center: return 0.5f;
    case HorizontalAlignment::Right: return 1.0f;
    }
    return 0.0f;
}

float VerticalFactor(VerticalAlignment alignment) {
    switch (alignment) {
    case VerticalAlignment::Top: return 0.0f;
    case VerticalAlignment::Middle: return 0.5f;
    case VerticalAlignment::Bottom: return 1.0f;
    }
    return 0.0f;
}

} // namespace

LaidOutText TextLayout::Layout(const std::vector<TextRun>& runs, FontMetrics& metrics, const LayoutSettings& settings) {
    if (!CheckSettings(settings)) return {};
    LaidOutText text;
    LineBreaker breaker(runs, metrics, settings);
    for (const BrokenLine& broken : breaker.Break()) {
        text.lines.push_back(BuildLine(broken, runs, metrics, settings));
    }
    if (settings.overflow == TextOverflow::Truncate) Truncate(text, settings.boxHeight);
    Align(text, settings);
    return text;
}

LaidOutText TextLayout::Layout(std::string_view richText, FontMetrics& metrics, const LayoutSettings& settings) {
    return Layout(RichTextParser::Parse(richText), metrics, settings);
}

// False means nothing can be laid out. The finite tests also catch NaN, which would slip through a
// plain comparison with zero.
bool TextLayout::CheckSettings(const LayoutSettings& settings) {
    if (!std::isfinite(settings.fontSize) || settings.fontSize <= 0.0f) {
        Log::Warning("Text: cannot lay out text at font size " + std::to_string(settings.fontSize));
        return false;
    }
    if (!std::isfinite(settings.boxWidth) || !std::isfinite(settings.boxHeight)) {
        Log::Warning("Text: cannot lay out text in a box that is not a finite size");
        return false;
    }
    // Warns but does not refuse; a width of zero is accepted silently when wrapping is off.
    if (settings.wordWrap && settings.boxWidth <= 0.0f) {
        Log::Warning("Text: word wrap in a box of width " + std::to_string(settings.boxWidth) +
                     "; laid out without wrapping");
    }
    return true;
}

void TextLayout::Truncate(LaidOutText& text, float boxHeight) {
    float bottom = 0.0f;
    size_t kept = 0;
    // Stops at the first line that does not fit, even if a shorter one follows, so the kept lines
    // are always the first ones. Three lines of 24 in a box of 50 keep two: 48 fits, 72 does not.
    while (kept < text.lines.size() && bottom + text.lines[kept].height <= boxHeight + kFitTolerance) {
        bottom += text.lines[kept].height;
        ++kept;
    }
    text.truncated = kept < text.lines.size();
    text.lines.resize(kept);
}

// Adds to positions that are still relative to each line, so it must run just once per layout.
void TextLayout::Align(LaidOutText& text, const LayoutSettings& settings) {
    float total = 0.0f;
    for (const TextLine& line : text.lines) total += line.height;
    // Lines taller than the box in total start above it when aligned to the middle or bottom, as
    // the offset is then negative.
    float top = AlignedOffset(settings.boxHeight, total, VerticalFactor(settings.vertical));
    const float horizontal = HorizontalFactor(settings.horizontal);
    text.width = 0.0f;
    text.height = total;
    for (TextLine& line : text.lines) {
        line.top = top;
        line.baseline += top;
        line.x = AlignedOffset(settings.boxWidth, line.width, horizontal);
        for (PlacedPiece& piece : line.pieces) {
            piece.x += line.x;
            // Pieces of different sizes share the line's baseline, so small text stands level with
            // large.
            piece.baseline = line.baseline;
        }
        text.width = std::max(text.width, line.width);
        top += line.height;
    }
}

} // namespace lumo
