#include "platform/JsonWriter.h"

#include "platform/JsonNumbers.h"

#include <array>
#include <cassert>

namespace lumo {
namespace {

// What a byte may start inside a quoted string.
enum class ByteClass : uint8_t {
    Plain,  // copied as it is
    Escape, // a quote, a backslash or a control byte
    LeadC2, // may start U+0085 (C2 85)
    LeadE2, // may start U+2028 or U+2029 (E2 80 A8 / E2 80 A9)
};

constexpr std::array<ByteClass, 256> MakeByteClasses() {
    std::array<ByteClass, 256> classes{};
    for (size_t b = 0; b < 0x20; ++b) classes[b] = ByteClass::Escape;
    classes['"'] = ByteClass::Escape;
    classes['\\'] = ByteClass::Escape;
    classes[0xC2] = ByteClass::LeadC2;
    classes[0xE2] = ByteClass::LeadE2;
    return classes;
}

constexpr std::array<ByteClass, 256> kByteClasses = MakeByteClasses();

unsigned char ByteAt(std::string_view s, size_t i) { return static_cast<unsigned char>(s[i]); }

// How many bytes from `i` on form one escaped character; 0 when the byte is copied as it is.
// Anything that is not one of the escaped sequences, broken UTF-8 included, passes unchanged.
size_t EscapedLength(std::string_view s, size_t i) {
    switch (kByteClasses[ByteAt(s, i)]) {
    case ByteClass::Plain:
        return 0;
    case ByteClass::Escape:
        return 1;
    case ByteClass::LeadC2:
        return i + 1 < s.size() && ByteAt(s, i + 1) == 0x85 ? 2 : 0;
    case ByteClass::LeadE2: {
        if (i + 2 >= s.size() || ByteAt(s, i + 1) != 0x80) return 0;
        const unsigned char last = ByteAt(s, i + 2);
        return last == 0xA8 || last == 0xA9 ? 3 : 0;
    }
    }
    return 0;
}

// The escape of a single byte: a short form where JSON has one, else \u00xx in lower-case hex.
void AppendByteEscape(std::string& out, unsigned char c) {
    switch (c) {
    case '"': out += "\\\""; return;
    case '\\': out += "\\\\"; return;
    case '\b': out += "\\b"; return;
    case '\f': out += "\\f"; return;
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    constexpr char hex[] = "0123456789abcdef";
    out += "\\u00";
    out += hex[c >> 4];
    out += hex[c & 0x0F];
}

void AppendEscape(std::string& out, std::string_view s, size_t i, size_t length) {
    if (length == 1) {
        AppendByteEscape(out, ByteAt(s, i));
    } else if (length == 2) {
        out += "\\u0085";
    } else {
        out += ByteAt(s, i + 2) == 0xA8 ? "\\u2028" : "\\u2029";
    }
}

} // namespace

JsonWriter::JsonWriter(size_t reserveBytes) : reserved(reserveBytes) {
    text.reserve(reserved);
    open.reserve(16);
}

void JsonWriter::BeginObject() { Begin(Scope::Object, '{'); }

void JsonWriter::EndObject() { End(Scope::Object, '}'); }

void JsonWriter::BeginArray() { Begin(Scope::Array, '['); }

void JsonWriter::EndArray() { End(Scope::Array, ']'); }

void JsonWriter::Key(std::string_view name) {
    [[maybe_unused]] const bool inObject = !open.empty() && open.back().scope == Scope::Object;
    assert(inObject && "a Key belongs inside an object");
    assert((!inObject || !open.back().keyPending) && "the previous Key has no value yet");
    if (!open.empty()) {
        Frame& top = open.back();
        if (top.hasMembers && !top.keyPending) text += ',';
        top.hasMembers = true;
        top.keyPending = true;
    }
    AppendQuoted(name);
    text += ':';
}

void JsonWriter::String(std::string_view value) {
    BeforeValue();
    AppendQuoted(value);
}

void JsonWriter::Int(int64_t value) {
    BeforeValue();
    AppendJsonInt(text, value);
}

void JsonWriter::Double(double value) {
    BeforeValue();
    AppendJsonDouble(text, value);
}

void JsonWriter::Float(float value) {
    BeforeValue();
    AppendJsonFloat(text, value);
}

void JsonWriter::Bool(bool value) {
    BeforeValue();
    text += value ? "true" : "false";
}

void JsonWriter::Null() {
    BeforeValue();
    text += "null";
}

std::string JsonWriter::Take() {
    assert(open.empty() && "the text is taken with containers still open");
    std::string done = std::move(text);
    text = std::string();
    text.reserve(reserved);
    open.clear();
    return done;
}

// Places the comma (or consumes the pending key) before any value, containers included.
void JsonWriter::BeforeValue() {
    if (open.empty()) {
        assert(text.empty() && "a JSON text holds a single root value");
        return;
    }
    Frame& top = open.back();
    if (top.keyPending) {
        top.keyPending = false;
        return;
    }
    assert(top.scope == Scope::Array && "a value inside an object needs a Key first");
    if (top.hasMembers) text += ',';
    top.hasMembers = true;
}

void JsonWriter::Begin(Scope scope, char bracket) {
    BeforeValue();
    text += bracket;
    open.push_back(Frame{scope});
}

void JsonWriter::End([[maybe_unused]] Scope scope, char bracket) {
    assert(!open.empty() && "End without a matching Begin");
    if (open.empty()) return;
    assert(open.back().scope == scope && "End closes a different kind of container");
    assert(!open.back().keyPending && "the last Key has no value");
    open.pop_back();
    text += bracket;
}

// Copies runs of plain bytes in one go and escapes only what must be escaped.
void JsonWriter::AppendQuoted(std::string_view raw) {
    text += '"';
    size_t runStart = 0;
    size_t i = 0;
    while (i < raw.size()) {
        const size_t length = EscapedLength(raw, i);
        if (length == 0) {
            ++i;
            continue;
        }
        text.append(raw, runStart, i - runStart);
        AppendEscape(text, raw, i, length);
        i += length;
        runStart = i;
    }
    text.append(raw, runStart, raw.size() - runStart);
    text += '"';
}

} // namespace lumo
