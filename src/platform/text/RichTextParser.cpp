/*
 * Turns a label's tagged text into styled runs, or into plain text with the tags taken out. Scan
 * walks the text once from left to right and hands each '<' to ReadTag, each line break to
 * EmitLineBreak and other stretches to ReadPlain. Opening and closing tags change the colour and
 * size stacks and the bold depth, and StyledRun stamps those values on new runs, so a tag affects
 * what is emitted after it. Both outputs share the same scan and differ just in the Emit methods.
 * A tag that can't be understood is no error: its '<' becomes text and scanning resumes at the
 * next byte.
 */
#include "platform/text/RichTextParser.h"

#include "platform/Log.h"
#include "platform/text/Utf8.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <string>

namespace lumo {
namespace {

// ASCII letters only, whatever the locale; bytes of multi-byte UTF-8 characters pass through
// unchanged.
char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    }
    return true;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && EqualsNoCase(text.substr(0, prefix.size()), prefix);
}

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view TrimTrailingSpaces(std::string_view text) {
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    return text;
}

// An attribute's value: bare (no spaces or quotes in it) or wholly inside matching ' or ".
std::optional<std::string_view> AttributeValue(std::string_view raw) {
    if (!raw.empty() && (raw.front() == '"' || raw.front() == '\'')) {
        const char quote = raw.front();
        // A lone quote is both front and back, so the length is checked as well. An empty quoted
        // value gets through here and is turned down by the colour, size and sprite readers.
        if (raw.size() < 2 || raw.back() != quote) return std::nullopt;
        raw = raw.substr(1, raw.size() - 2);
        if (raw.find(quote) != std::string_view::npos) return std::nullopt;
        return raw;
    }
    if (raw.find_first_of(" \t\"'") != std::string_view::npos) return std::nullopt;
    return raw;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    const char lower = LowerAscii(c);
    if (lower >= 'a' && lower <= 'f') return lower - 'a' + 10;
    return -1;
}

// #RGB, #RGBA, #RRGGBB or #RRGGBBAA, either case; alpha defaults to opaque.
std::optional<Color> ParseHexColor(std::string_view value) {
    if (value.empty() || value.front() != '#') return std::nullopt;
    const std::string_view digits = value.substr(1);
    const size_t n = digits.size();
    if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
    const size_t perChannel = n <= 4 ? 1 : 2;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    // Three or six digits fill three channels and leave alpha at 1. For example, #F80 gives 15 *
    // 17 = 255, 8 * 17 = 136 and 0, so 1.0, about 0.533 and 0.0.
    for (size_t c = 0; c < n / perChannel; ++c) {
        int v = 0;
        for (size_t k = 0; k < perChannel; ++k) {
            const int d = HexDigit(digits[c * perChannel + k]);
            if (d < 0) return std::nullopt;
            v = v * 16 + d;
        }
        // A single digit stands for itself repeated: F is FF.
        if (perChannel == 1) v *= 17;
        channels[c] = static_cast<float>(v) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

// A positive decimal number: digits with at most one point, nothing else.
std::optional<float> ParsePositiveNumber(std::string_view text) {
    // This pass keeps out forms that from_chars would accept, such as a minus sign, an exponent,
    // "inf" or "nan". ".5" and "5." are allowed, while a point alone fails for want of a digit.
    bool sawDigit = false;
    bool sawPoint = false;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            return std::nullopt;
        }
    }
    if (!sawDigit) return std::nullopt;
    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Catches what the character check can't: a number out of float's range, and zero.
    if (error != std::errc() || end != text.data() + text.size() || !(value > 0.0f) || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// N% scales the label's size; a bare N is an absolute size.
std::optional<TextSize> ParseSize(std::string_view value) {
    const bool percent = !value.empty() && value.back() == '%';
    if (percent) value.remove_suffix(1);
    const std::optional<float> number = ParsePositiveNumber(value);
    if (!number) return std::nullopt;
    // "150%" becomes a scale of 1.5 and "24" an absolute 24. A lone "%" has already failed, as no
    // digits are left.
    return percent ? TextSize::Scale(*number / 100.0f) : TextSize::Absolute(*number);
}

// What follows "sprite" in a sprite tag: `=name` or ` name=name`, the name possibly quoted.
std::optional<std::string_view> SpriteName(std::string_view rest) {
    std::optional<std::string_view> name;
    if (!rest.empty() && rest.front() == '=') {
        name = AttributeValue(rest.substr(1));
    } else if (!rest.empty() && IsSpace(rest.front())) {
        while (!rest.empty() && IsSpace(rest.front())) rest.remove_prefix(1);
        if (!StartsWithNoCase(rest, "name=")) return std::nullopt;
        // The name has to be the last thing in the tag: in "name=x y=2" the bare value holds a
        // space, so the whole tag is refused.
        name = AttributeValue(rest.substr(5));
    }
    // Also refuses longer words such as "sprites", where neither '=' nor a space follows and name
    // was never set.
    if (!name || name->empty()) return std::nullopt;
    return name;
}

// Must list the same bytes Scan has branches for. With an extra one here, ReadPlain would return
// without moving and Scan would loop forever; with one missing, ReadPlain would swallow that byte
// as plain text.
bool EndsPlainStretch(char c) { return c == '<' || c == '\n' || c == '\r' || c == '\\'; }

} // namespace

std::vector<TextRun> RichTextParser::Parse(std::string_view text) {
    RichTextParser parser(Output::Runs);
    parser.Scan(text);
    // A member of a local object isn't moved implicitly on return, so the move avoids copying the
    // runs.
    return std::move(parser.runs);
}

std::string RichTextParser::PlainText(std::string_view text) {
    RichTextParser parser(Output::Plain);
    parser.plain.reserve(text.size());
    parser.Scan(text);
    return std::move(parser.plain);
}

void RichTextParser::Scan(std::string_view text) {
    size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        const char next = pos + 1 < text.size() ? text[pos + 1] : '\0';
        if (c == '<') {
            const size_t tagLength = ReadTag(text, pos);
            // Consuming just the '<' lets a real tag further on still count: in "1 < 2 <b>x" the
            // first '<' is shown and the <b> applies.
            if (tagLength == 0) EmitText("<");
            pos += tagLength == 0 ? 1 : tagLength;
        } else if (c == '\n' || c == '\r') {
            EmitLineBreak();
            // A Windows line end is one break, not two.
            pos += c == '\r' && next == '\n' ? 2 : 1;
        } else if (c == '\\') {
            // A backslash escapes nothing else: it is shown, and the character after it is scanned
            // as usual, so a tag right behind it still applies.
            if (next == 'n') EmitLineBreak();
            else EmitText("\\");
            pos += next == 'n' ? 2 : 1;
        } else {
            pos = ReadPlain(text, pos);
        }
    }
    // Logged after the scan, so a text gives one warning however many bad bytes it has.
    if (sawBadUtf8) {
        Log::Warning("Text: a text of " + std::to_string(text.size()) +
                     " bytes holds bytes that are not UTF-8; they show as U+FFFD");
    }
}

size_t RichTextParser::ReadTag(std::string_view text, size_t open) {
    // A tag ends at the first '>'; another '<' first means this one was plain text.
    size_t close = open + 1;
    while (close < text.size() && text[close] != '>') {
        if (text[close] == '<') return 0;
        ++close;
    }
    if (close >= text.size()) return 0;
    // The length counts both brackets: <b> at 0 has close at 2 and spans 3 bytes. An applied tag
    // is therefore never mistaken for the 0 that means plain text.
    return ApplyTag(text.substr(open + 1, close - open - 1)) ? close - open + 1 : 0;
}

bool RichTextParser::ApplyTag(std::string_view body) {
    // Spaces before '>' are forgiven, but "< b>" stays text because leading ones aren't trimmed.
    body = TrimTrailingSpaces(body);
    if (EqualsNoCase(body, "b")) {
        ++boldDepth;
    } else if (EqualsNoCase(body, "/b")) {
        // A closing tag with nothing open is still consumed, not shown, and the depth never drops
        // below zero.
        if (boldDepth > 0) --boldDepth;
    } else if (EqualsNoCase(body, "/color")) {
        if (!colors.empty()) colors.pop_back();
    } else if (EqualsNoCase(body, "/size")) {
        if (!sizes.empty()) sizes.pop_back();
    } else {
        return ApplyOpeningTag(body);
    }
    return true;
}

bool RichTextParser::ApplyOpeningTag(std::string_view body) {
    if (StartsWithNoCase(body, "color=")) {
        const std::optional<std::string_view> value = AttributeValue(body.substr(6));
        const std::optional<Color> color = value ? ParseHexColor(*value) : std::nullopt;
        // Pushed only once the value has parsed, so a refused tag leaves the style untouched.
        if (color) colors.push_back(*color);
        return color.has_value();
    }
    if (StartsWithNoCase(body, "size=")) {
        const std::optional<std::string_view> value = AttributeValue(body.substr(5));
        const std::optional<TextSize> size = value ? ParseSize(*value) : std::nullopt;
        if (size) sizes.push_back(*size);
        return size.has_value();
    }
    if (StartsWithNoCase(body, "sprite")) {
        const std::optional<std::string_view> name = SpriteName(body.substr(6));
        if (name) EmitSprite(*name);
        return name.has_value();
    }
    return false;
}

size_t RichTextParser::ReadPlain(std::string_view text, size_t pos) {
    // start marks the first byte not yet emitted; good bytes are passed on in one piece when the
    // stretch ends or a bad byte interrupts it.
    size_t start = pos;
    while (pos < text.size() && !EndsPlainStretch(text[pos])) {
        if (static_cast<unsigned char>(text[pos]) < 0x80u) {
            ++pos;
            continue;
        }
        const size_t length = Utf8::Decode(text, pos, nullptr);
        if (length > 0) {
            pos += length;
            continue;
        }
        EmitText(text.substr(start, pos - start));
        EmitText(Utf8::kReplacement);
        sawBadUtf8 = true;
        // Skips a single byte and tries to decode again from the next, so a valid character right
        // after a bad byte survives.
        start = ++pos;
    }
    EmitText(text.substr(start, pos - start));
    return pos;
}

void RichTextParser::EmitText(std::string_view utf8) {
    // ReadPlain may pass an empty stretch, for instance when a bad byte comes first; without this
    // check it could create an empty text run.
    if (utf8.empty()) return;
    if (output == Output::Plain) {
        plain.append(utf8);
        return;
    }
    // Styles are compared by value, not by tag, so "a<b></b>c" stays one run, while a sprite or
    // line break in between starts a new one.
    if (runs.empty() || runs.back().kind != RunKind::Text || !InCurrentStyle(runs.back())) {
        runs.push_back(StyledRun(RunKind::Text));
    }
    runs.back().text.append(utf8);
}

void RichTextParser::EmitSprite(std::string_view name) {
    // The tag was still recognised, so in plain output the sprite vanishes instead of showing its
    // markup.
    if (output == Output::Plain) return;
    runs.push_back(StyledRun(RunKind::Sprite));
    runs.back().text.assign(name);
}

void RichTextParser::EmitLineBreak() {
    if (output == Output::Plain) {
        plain.push_back('\n');
        return;
    }
    runs.push_back(StyledRun(RunKind::LineBreak));
}

TextRun RichTextParser::StyledRun(RunKind kind) const {
    TextRun run;
    run.kind = kind;
    if (!colors.empty()) run.color = colors.back();
    if (!sizes.empty()) run.size = sizes.back();
    run.bold = boldDepth > 0;
    return run;
}

bool RichTextParser::InCurrentStyle(const TextRun& run) const {
    // Compared with the open colour itself, not an optional copy that may be empty: with no colour
    // open, only a run without one matches.
    const bool sameColor = colors.empty() ? !run.color.has_value() : run.color == colors.back();
    // TextSize{} is the size StyledRun leaves on a run when no size tag is open. It equals
    // Scale(1), so text inside <size=100%> can join the unsized run before it.
    const TextSize size = sizes.empty() ? TextSize{} : sizes.back();
    return sameColor && run.size == size && run.bold == (boldDepth > 0);
}

std::vector<TextRun> ParseRichText(std::string_view text) { return RichTextParser::Parse(text); }

std::string PlainText(std::string_view text) { return RichTextParser::PlainText(text); }

} // namespace lumo
