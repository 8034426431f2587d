#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lumo::screens {

// A canvas rectangle as `dump` writes it: lower-left corner and size.
struct CanvasRect {
    float x = 0, y = 0, w = 0, h = 0;
};

// One drawn text of a screen, from the `textBoxes` of a dump.
struct DrawnText {
    std::string path;
    std::string text;
    CanvasRect rect;
    std::string box;   // the plate it sits on; empty: the canvas
    CanvasRect boxRect;
    int order = 0;     // its place in the drawing order
};

// An opaque plate drawn over part of a text: what lies under it is not seen.
struct Plate {
    CanvasRect rect;
    int order = 0;
};

// What a dump says of a screen's texts.
struct ScreenTexts {
    std::vector<DrawnText> texts;
    std::vector<Plate> plates;
};

// A layout fault: two texts drawn over each other, or a text that leaves its box.
struct LayoutFault {
    enum class Kind { Overlap, Outside };
    Kind kind = Kind::Overlap;
    std::string screen;
    std::string first;   // the text (Outside) or the first of the pair, in path order
    std::string second;  // the other text, or the box it leaves
    float width = 0;     // Overlap: the shared area's size; Outside: how far it sticks out
    float height = 0;    //   sideways and up or down

    // "SCREEN overlap A B" or "SCREEN outside A": the form of the expected-failures file.
    std::string Key() const;
    // The key with the sizes, for a person.
    std::string Describe() const;
};

// The layout check of `make screens` and its test: no two texts of a screen overlap, unless the
// pair is allowed on purpose, and every text lies inside its box. Owns its rules; the runner
// gives it each screen's dump.
class LayoutCheck {
public:
    // Allowed pairs: "PATTERN PATTERN # why" a line, `*` matching any run of characters; a pair
    // without its why is refused. Expected failures: fault keys (screen names may use `*` too)
    // of faults known today and being mended elsewhere.
    bool ReadRules(const std::string& allowedText, const std::string& expectedText, std::string* error);

    // The texts of a dump's JSON; null with `error` when it has none to read.
    static std::optional<ScreenTexts> ReadDump(const std::string& json, std::string* error);
    // Every fault of one screen, allowed pairs left out, and overlaps that a plate drawn over the
    // lower text hides.
    std::vector<LayoutFault> Check(const std::string& screen, const ScreenTexts& screenTexts) const;
    bool Expected(const LayoutFault& fault) const;
    // Expected-failure lines that name one of the screens checked and matched none of its faults:
    // mended, so the line can go. Lines of screens not checked this time are not judged.
    std::vector<std::string> Unmatched(const std::vector<LayoutFault>& found, const std::vector<std::string>& screens) const;

    // Shared edges and sub-unit slivers are not faults: the text's extent is the glyphs' em box.
    static constexpr float kTolerance = 1.0f;

private:
    struct AllowedPair {
        std::string a, b;
    };
    std::vector<AllowedPair> allowed;
    std::vector<std::string> expected; // fault keys, perhaps with `*`

    bool Allowed(const std::string& a, const std::string& b) const;
};

// `*` matches any run of characters (none included); everything else matches itself.
bool GlobMatch(const std::string& pattern, const std::string& text);

} // namespace lumo::screens
