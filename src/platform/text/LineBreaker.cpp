/*
 * Breaks styled runs into lines no wider than the box. BuildFragments first cuts the runs into
 * measured words, spaces, sprites and breaks; Break then walks them, holding spaces in `pending`
 * until a word shows they are needed. currentWidth covers only what has been appended to the
 * current line, so pending spaces and an unfinished piece of a word must be added when testing the
 * fit. FinishLine is the one place where a line is stored and the state reset.
 */
#include "platform/text/LineBreaker.h"

#include "platform/text/Utf8.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace lumo {
namespace {

// Measurements are floats added in different orders; this much over the width still fits.
constexpr float kFitTolerance = 0.01f;

// A no-break space is not matched, so it stays inside its word.
bool IsBreakingSpace(char c) { return c == ' ' || c == '\t'; }

float SpriteWidth(const SpriteAspect& aspectOf, const std::string& name, float pixelSize) {
    // A missing callback, or an aspect that is zero, negative or not finite, gives a square. An
    // aspect of 0.5 at 20 pixels gives a width of 10.
    const float aspect = aspectOf ? aspectOf(name) : 1.0f;
    return pixelSize * (std::isfinite(aspect) && aspect > 0.0f ? aspect : 1.0f);
}

} // namespace

// A box width of zero or less turns wrapping off, so only explicit breaks end a line.
LineBreaker::LineBreaker(const std::vector<TextRun>& textRuns, FontMetrics& fontMetrics, const LayoutSettings& layout)
    : runs(textRuns), metrics(fontMetrics), settings(layout), wrapping(layout.wordWrap && layout.boxWidth > 0.0f) {}

std::vector<BrokenLine> LineBreaker::Break() {
    fragments.clear();
    lines.clear();
    pending.clear();
    pendingWidth = 0.0f;
    currentWidth = 0.0f;
    BuildFragments();
    if (fragments.empty()) return {};
    current = BrokenLine{{}, settings.fontSize};
    size_t i = 0;
    while (i < fragments.size()) {
        const Fragment& f = fragments[i];
        // A line that ends up holding nothing is as tall as the break or spaces in it.
        if (f.kind == FragmentKind::Break) {
            if (!HasContent()) current.emptyPixelSize = f.pixelSize;
            FinishLine();
            current.emptyPixelSize = f.pixelSize;
            ++i;
        } else if (f.kind == FragmentKind::Space) {
            if (!HasContent()) current.emptyPixelSize = f.pixelSize;
            pending.push_back(f);
            pendingWidth += f.width;
            ++i;
        } else {
            const size_t end = WordEnd(i);
            PlaceWord(i, end);
            i = end;
        }
    }
    // Stores the last line even when it is empty, so a text of a single break gives two lines.
    FinishLine();
    return std::move(lines);
}

void LineBreaker::BuildFragments() {
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const float pixelSize = run.size.PixelSize(settings.fontSize, settings.pixelsPerUnit);
        const bool bold = run.bold || settings.bold;
        if (run.kind == RunKind::Text) {
            AddTextFragments(r, pixelSize, bold);
        } else if (run.kind == RunKind::Sprite) {
            Fragment sprite{FragmentKind::Sprite, r, 0, run.text.size(), 0.0f, pixelSize, bold, false};
            sprite.width = SpriteWidth(settings.spriteAspect, run.text, pixelSize);
            fragments.push_back(sprite);
        } else {
            fragments.push_back({FragmentKind::Break, r, 0, 0, 0.0f, pixelSize, bold, false});
        }
    }
}

void LineBreaker::AddTextFragments(size_t runIndex, float pixelSize, bool bold) {
    const std::string& text = runs[runIndex].text;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        if (IsBreakingSpace(text[pos])) {
            while (pos < text.size() && IsBreakingSpace(text[pos])) ++pos;
            fragments.push_back(Measured(FragmentKind::Space, runIndex, start, pos, pixelSize, bold));
            continue;
        }
        // A hyphen inside a word may end a line; one that starts the word ("-5") may not.
        bool endsWithHyphen = false;
        // "well-known" becomes "well-" and "known", with a break allowed between them. Stepping by
        // whole UTF-8 characters keeps a cut from falling inside one.
        while (pos < text.size() && !IsBreakingSpace(text[pos]) && !endsWithHyphen) {
            const size_t character = pos;
            pos += Utf8::CharacterLength(text, pos);
            endsWithHyphen = text[character] == '-' && character > start;
        }
        Fragment word = Measured(FragmentKind::Word, runIndex, start, pos, pixelSize, bold);
        word.breakAfter = endsWithHyphen;
        fragments.push_back(word);
    }
}

Fragment LineBreaker::Measured(FragmentKind kind, size_t runIndex, size_t begin, size_t end, float pixelSize, bool bold) {
    const std::string_view text = std::string_view(runs[runIndex].text).substr(begin, end - begin);
    return {kind, runIndex, begin, end, metrics.MeasureWidth(text, pixelSize, bold), pixelSize, bold, false};
}

// Gathers fragments that must stay together, across runs too: a word whose style changes halfway,
// or a sprite touching a word, moves to the next line as one.
size_t LineBreaker::WordEnd(size_t first) const {
    size_t end = first + 1;
    while (end < fragments.size() && !fragments[end - 1].breakAfter) {
        const FragmentKind kind = fragments[end].kind;
        if (kind == FragmentKind::Space || kind == FragmentKind::Break) break;
        ++end;
    }
    return end;
}

void LineBreaker::PlaceWord(size_t first, size_t last) {
    float width = 0.0f;
    for (size_t i = first; i < last; ++i) width += fragments[i].width;
    // FinishLine also drops the pending spaces, so the next test sees the word alone on a fresh
    // line. With a box of 100, 70 used, a space of 5 and a word of 30, 105 does not fit and the
    // word starts the next line.
    if (wrapping && HasContent() && !Fits(pendingWidth + width)) FinishLine();
    if (!wrapping || Fits(pendingWidth + width)) {
        CommitPending();
        for (size_t i = first; i < last; ++i) Append(fragments[i]);
        return;
    }
    // Wider than a whole line: it goes on as many lines as it needs.
    CommitPending();
    PlaceByCharacters(first, last);
}

void LineBreaker::PlaceByCharacters(size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
        const Fragment& f = fragments[i];
        if (f.kind == FragmentKind::Word) {
            PlaceTextByCharacters(f);
            continue;
        }
        // A sprite cannot be split, so it moves to a new line whole. If it is wider than the box,
        // it is placed anyway.
        if (HasContent() && !Fits(f.width)) FinishLine();
        Append(f);
    }
}

// Grows `piece` one character at a time and appends it when the next one would not fit. With
// characters 10 wide and a box of 35, eight characters on an empty line become pieces of 3, 3 and
// 2.
void LineBreaker::PlaceTextByCharacters(const Fragment& word) {
    const std::string_view text = runs[word.run].text;
    Fragment piece = word;
    piece.end = piece.begin;
    piece.width = 0.0f;
    for (size_t pos = word.begin; pos < word.end;) {
        const size_t length = std::min(Utf8::CharacterLength(text, pos), word.end - pos);
        const float width = metrics.MeasureWidth(text.substr(pos, length), word.pixelSize, word.bold);
        // Every line takes at least one character, however narrow the box.
        const bool lineHasSome = HasContent() || piece.end > piece.begin;
        if (lineHasSome && !Fits(piece.width + width)) {
            if (piece.end > piece.begin) Append(piece);
            FinishLine();
            piece.begin = pos;
            piece.end = pos;
            piece.width = 0.0f;
        }
        piece.end += length;
        piece.width += width;
        pos += length;
    }
    if (piece.end > piece.begin) Append(piece);
}

void LineBreaker::Append(const Fragment& fragment) {
    current.fragments.push_back(fragment);
    currentWidth += fragment.width;
}

void LineBreaker::CommitPending() {
    for (const Fragment& space : pending) Append(space);
    pending.clear();
    pendingWidth = 0.0f;
}

void LineBreaker::FinishLine() {
    pending.clear();
    pendingWidth = 0.0f;
    // Spaces can already be committed when PlaceByCharacters ends the line before placing
    // anything, so they are removed here. currentWidth needs no correction, as it is reset below.
    while (!current.fragments.empty() && current.fragments.back().kind == FragmentKind::Space) {
        current.fragments.pop_back();
    }
    lines.push_back(std::move(current));
    current = BrokenLine{};
    // The next line inherits this height in case it stays empty; Break replaces it when a break or
    // a space sets another size.
    current.emptyPixelSize = lines.back().emptyPixelSize;
    currentWidth = 0.0f;
}

bool LineBreaker::Fits(float extra) const { return currentWidth + extra <= settings.boxWidth + kFitTolerance; }

} // namespace lumo
