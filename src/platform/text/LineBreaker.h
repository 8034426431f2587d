#pragma once
#include "platform/text/FontMetrics.h"
#include "platform/text/TextLayout.h"
#include "platform/text/TextRun.h"

#include <cstddef>
#include <vector>

namespace lumo {

enum class FragmentKind {
    Word,   // characters with no break opportunity inside (but see breakAfter)
    Space,  // spaces between words; dropped where a line ends
    Sprite, // one inline picture, placed like a character of a word
    Break,  // a line break
};

// A measured stretch of one run: the unit the line breaker moves between lines.
struct Fragment {
    FragmentKind kind = FragmentKind::Word;
    size_t run = 0;         // index of the run it comes from
    size_t begin = 0;       // byte range in that run's text (Word and Space)
    size_t end = 0;
    float width = 0.0f;
    float pixelSize = 0.0f;
    bool bold = false;
    bool breakAfter = false; // a line may end right after it (it ends with a hyphen)
};

// The fragments that went on one line, in order, with no spaces at its end.
struct BrokenLine {
    std::vector<Fragment> fragments;
    float emptyPixelSize = 0.0f; // the size the line has when it holds nothing
};

// Splits runs into measured fragments and fills lines with them greedily. Made by TextLayout for
// one layout; borrows the runs, metrics and settings for as long as it lives.
class LineBreaker {
public:
    LineBreaker(const std::vector<TextRun>& runs, FontMetrics& metrics, const LayoutSettings& settings);

    std::vector<BrokenLine> Break();

private:
    const std::vector<TextRun>& runs;
    FontMetrics& metrics;
    const LayoutSettings& settings;
    bool wrapping;                  // word wrap on and a width to wrap at
    std::vector<Fragment> fragments;
    std::vector<BrokenLine> lines;   // finished lines
    BrokenLine current;              // the line being filled
    float currentWidth = 0.0f;       // of current's fragments
    std::vector<Fragment> pending;   // spaces after current's last word; kept if a word follows
    float pendingWidth = 0.0f;

    void BuildFragments();
    void AddTextFragments(size_t runIndex, float pixelSize, bool bold);
    Fragment Measured(FragmentKind kind, size_t runIndex, size_t begin, size_t end, float pixelSize, bool bold);

    // One past the last fragment of the word starting at `first`.
    size_t WordEnd(size_t first) const;
    void PlaceWord(size_t first, size_t last);
    void PlaceByCharacters(size_t first, size_t last);
    void PlaceTextByCharacters(const Fragment& word);
    void Append(const Fragment& fragment);
    void CommitPending();
    void FinishLine();
    bool HasContent() const { return !current.fragments.empty(); }
    // Whether `extra` more width still fits on the current line.
    bool Fits(float extra) const;
};

} // namespace lumo
