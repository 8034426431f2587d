#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

// Builds one compact JSON text (no whitespace) in the exact byte form the save files and their
// tools have always used; commas are placed automatically. Knows nothing about the game: whoever
// serialises a record owns a JsonWriter for as long as it writes, then takes the text.
// Misuse (a value without a key inside an object, an unmatched End) asserts in debug builds;
// in release it never crashes and keeps writing, though the text may then not be valid JSON.
class JsonWriter {
public:
    explicit JsonWriter(size_t reserveBytes = 4096);

    void BeginObject();
    void EndObject();
    void BeginArray();
    void EndArray();

    // Inside an object: the name of the next value. Escaped like any string.
    void Key(std::string_view name);

    void String(std::string_view value);
    void Int(int64_t value);
    void Double(double value);
    void Float(float value);
    void Bool(bool value);
    void Null();

    const std::string& Text() const { return text; }
    // Hands over the text and leaves the writer empty, ready for a new document.
    std::string Take();

private:
    enum class Scope : uint8_t { Object, Array };

    // One open container.
    struct Frame {
        Scope scope;
        bool hasMembers = false; // a comma goes before the next member
        bool keyPending = false; // a Key was written and waits for its value
    };

    std::string text;
    std::vector<Frame> open; // innermost last
    size_t reserved;         // capacity to give the next text after Take

    void BeforeValue();
    void Begin(Scope scope, char bracket);
    void End(Scope scope, char bracket);
    void AppendQuoted(std::string_view raw);
};

} // namespace lumo
