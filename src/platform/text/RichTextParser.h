#pragma once
#include "platform/text/TextRun.h"

#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Reads the inline tags of a label's text into styled runs. Understood: <sprite name=x> (also
// name="x", name='x' and <sprite="x">), <color=#RGB|#RGBA|#RRGGBB|#RRGGBBAA> ... </color>,
// <size=N%> and <size=N> ... </size>, <b> ... </b>, and line breaks (a newline character or the
// two characters backslash and n). Colour and size tags nest: a closing tag returns to the
// enclosing value. Anything else between < and > - an unknown tag, a colour that is not hex, a
// size that is not a positive number - stays as the text it was typed as. Bytes that are not
// UTF-8 become U+FFFD. Used through its two static entry points; each call owns one parser.
class RichTextParser {
public:
    // The runs of `text`; neighbouring characters of the same style share one run.
    static std::vector<TextRun> Parse(std::string_view text);

    // The text as a reader sees it: tags removed, sprites dropped, line breaks as '\n'.
    static std::string PlainText(std::string_view text);

private:
    enum class Output { Runs, Plain };

    Output output;
    std::vector<TextRun> runs;   // Output::Runs
    std::string plain;           // Output::Plain
    std::vector<Color> colors;   // open <color> tags, innermost last
    std::vector<TextSize> sizes; // open <size> tags, innermost last
    int boldDepth = 0;           // open <b> tags
    bool sawBadUtf8 = false;

    explicit RichTextParser(Output mode) : output(mode) {}

    void Scan(std::string_view text);
    // Bytes the tag opening at `open` spans when it is one we understand (and applies it); 0 when not.
    size_t ReadTag(std::string_view text, size_t open);
    bool ApplyTag(std::string_view body);
    bool ApplyOpeningTag(std::string_view body);
    // Copies plain characters from `pos` up to the next special byte; returns where it stopped.
    size_t ReadPlain(std::string_view text, size_t pos);

    void EmitText(std::string_view utf8);
    void EmitSprite(std::string_view name);
    void EmitLineBreak();
    // A new, empty run carrying the style in effect.
    TextRun StyledRun(RunKind kind) const;
    bool InCurrentStyle(const TextRun& run) const;
};

// Short forms of RichTextParser::Parse and RichTextParser::PlainText.
std::vector<TextRun> ParseRichText(std::string_view text);
std::string PlainText(std::string_view text);

} // namespace lumo
