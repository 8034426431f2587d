/*
 * Checks the text a streaming JSON writer produces: commas and nesting, string escaping, reuse
 * after the text is taken, and the assertions that guard against calls in the wrong order. Most
 * tests drive a fresh writer through Begin, Key, value and End calls and compare its text with a
 * literal. Random strings are instead decoded by a small independent reader and compared with the
 * input. A document has one root value, a key must be followed by its value, and containers must
 * be closed in matching order before the text is taken.
 */
#include "platform/JsonWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {
namespace {

using namespace std::string_literals;

// `write` receives a new writer and must leave a finished document in it, as the text is compared
// right after the call.
struct DocumentCase {
    const char* name;
    std::function<void(JsonWriter&)> write;
    const char* expected;
};

TEST(JsonWriterTest, CompactDocumentsWithCommasInPlace) {
    const std::vector<DocumentCase> cases = {
        {"empty object", [](JsonWriter& w) { w.BeginObject(); w.EndObject(); }, "{}"},
        {"empty array", [](JsonWriter& w) { w.BeginArray(); w.EndArray(); }, "[]"},
        {"root string", [](JsonWriter& w) { w.String("x"); }, "\"x\""},
        {"root number", [](JsonWriter& w) { w.Double(2.0); }, "2.0"},
        {"scalars in an array",
         [](JsonWriter& w) {
             w.BeginArray();
             w.Int(-3);
             w.Double(0.25);
             // Float has to keep the float's own digits: passed on as a double, 0.1f would come
             // out as 0.10000000149011612.
             w.Float(0.1f);
             w.Bool(true);
             w.Bool(false);
             w.Null();
             w.String("s");
             w.EndArray();
         },
         "[-3,0.25,0.1,true,false,null,\"s\"]"},
        {"members of an object",
         [](JsonWriter& w) {
             // The comma belongs before the next key; a value that follows its key gets none.
             w.BeginObject();
             w.Key("a");
             w.Int(1);
             w.Key("b");
             w.String("two");
             w.Key("c");
             w.Null();
             w.EndObject();
         },
         "{\"a\":1,\"b\":\"two\",\"c\":null}"},
        {"empty containers side by side",
         [](JsonWriter& w) {
             // An empty container still counts as an element of its parent, so a comma follows it,
             // while the first element inside a new container gets none.
             w.BeginArray();
             w.BeginArray();
             w.EndArray();
             w.BeginObject();
             w.EndObject();
             w.BeginArray();
             w.EndArray();
             w.EndArray();
         },
         "[[],{},[]]"},
        {"nesting",
         [](JsonWriter& w) {
             w.BeginObject();
             w.Key("list");
             w.BeginArray();
             w.Int(1);
             w.BeginObject();
             w.Key("inner");
             w.BeginArray();
             w.EndArray();
             // Closing the inner array returns to the state of the object around it, which already
             // has a member, so this key needs a comma. The same happens for the 2 after the
             // object closes.
             w.Key("x");
             w.Double(1e15);
             w.EndObject();
             w.Int(2);
             w.EndArray();
             w.Key("empty");
             w.BeginObject();
             w.EndObject();
             w.Key("last");
             w.Bool(true);
             w.EndObject();
         },
         "{\"list\":[1,{\"inner\":[],\"x\":1E+15},2],\"empty\":{},\"last\":true}"},
        {"numbers keep their JSON form",
         [](JsonWriter& w) {
             // Numbers follow the JsonNumbers rules inside a document too: NaN becomes 0.0 and
             // float infinity the largest finite float.
             w.BeginArray();
             w.Double(1.0);
             w.Double(-0.0);
             w.Double(std::numeric_limits<double>::quiet_NaN());
             w.Float(std::numeric_limits<float>::infinity());
             w.Int(std::numeric_limits<int64_t>::min());
             w.EndArray();
         },
         "[1.0,-0.0,0.0,3.4028235E+38,-9223372036854775808]"},
    };
    for (const DocumentCase& c : cases) {
        JsonWriter writer;
        c.write(writer);
        EXPECT_EQ(writer.Text(), c.expected) << c.name;
    }
}

// `raw` is a std::string so that it can hold a zero byte; the s suffix on such a literal keeps the
// bytes after the zero.
struct EscapeCase {
    std::string raw;
    const char* quoted;
};

// Shared by the string and key tests, so both are held to the same escapes. In the broken
// sequences, a stray lead byte must not swallow what follows: after a lone E2 the scan starts
// again at the next byte and still finds the separator E2 80 A8.
std::vector<EscapeCase> EscapeCases() {
    return {
        {"", "\"\""},
        {"plain text", "\"plain text\""},
        {"say \"hi\"", "\"say \\\"hi\\\"\""},
        {"C:\\save\\", "\"C:\\\\save\\\\\""},
        {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
        {"a\0b"s, "\"a\\u0000b\""},
        {"\x01\x0b\x1a\x1f", "\"\\u0001\\u000b\\u001a\\u001f\""},
        // DEL, HTML-significant characters and the apostrophe stay as they are.
        {"\x7f<b>'&'</b>", "\"\x7f<b>'&'</b>\""},
        {"/path/", "\"/path/\""},
        // UTF-8 text passes unchanged, C1 controls other than U+0085 included.
        {"Kopi susu \xE2\x80\x93 Rp 15.000, caf\xC3\xA9", "\"Kopi susu \xE2\x80\x93 Rp 15.000, caf\xC3\xA9\""},
        {"\xC2\x84\xC2\x86\xC2\xA0", "\"\xC2\x84\xC2\x86\xC2\xA0\""},
        {"\xE2\x80\xA7\xE2\x80\xAA\xE2\x81\xA8", "\"\xE2\x80\xA7\xE2\x80\xAA\xE2\x81\xA8\""},
        {"\xF0\x9F\x8F\xA2", "\"\xF0\x9F\x8F\xA2\""},
        // Next line, line separator and paragraph separator are escaped.
        {"a\xC2\x85z", "\"a\\u0085z\""},
        {"\xE2\x80\xA8", "\"\\u2028\""},
        {"x\xE2\x80\xA9\xE2\x80\xA8y", "\"x\\u2029\\u2028y\""},
        // Broken or cut-off sequences are copied byte for byte.
        {"\xC2", "\"\xC2\""},
        {"\xE2\x80", "\"\xE2\x80\""},
        {"\xE2", "\"\xE2\""},
        {"\xE2\xE2\x80\xA8", "\"\xE2\\u2028\""},
        {"\xC2\xC2\x85", "\"\xC2\\u0085\""},
    };
}

TEST(JsonWriterTest, EscapesStrings) {
    for (const EscapeCase& c : EscapeCases()) {
        JsonWriter writer;
        writer.String(c.raw);
        EXPECT_EQ(writer.Text(), c.quoted) << "for " << c.quoted;
    }
}

TEST(JsonWriterTest, EscapesKeysLikeStrings) {
    for (const EscapeCase& c : EscapeCases()) {
        JsonWriter writer;
        writer.BeginObject();
        writer.Key(c.raw);
        // The key needs a value before the object may end, so a short one is written.
        writer.Int(0);
        writer.EndObject();
        EXPECT_EQ(writer.Text(), "{"s + c.quoted + ":0}") << "for " << c.quoted;
    }
}

// Encodes up to three bytes, which covers what four hex digits can express. 0x2028 gives E2 80 A8
// and 0x85 gives C2 85. Surrogate halves are not joined into one character; the pieces used by the
// random test need none.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Reads a quoted JSON string back, checking that it never holds a raw control byte.
bool Unquote(std::string_view quoted, std::string& out) {
    // The length check comes first so that front and back are valid and a single quote mark cannot
    // serve as both ends.
    if (quoted.size() < 2 || quoted.front() != '"' || quoted.back() != '"') return false;
    for (size_t i = 1; i + 1 < quoted.size(); ++i) {
        const char ch = quoted[i];
        // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
        // look like control characters.
        if (static_cast<unsigned char>(ch) < 0x20 || ch == '"') return false;
        if (ch != '\\') {
            out += ch;
            continue;
        }
        // Moves to the letter after the backslash. If that is the closing quote, the escape is cut
        // off.
        if (++i + 1 >= quoted.size()) return false;
        switch (quoted[i]) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
            if (i + 5 >= quoted.size()) return false;
            AppendUtf8(out, static_cast<uint32_t>(std::stoul(std::string(quoted.substr(i + 1, 4)), nullptr, 16)));
            // Stops on the last hex digit; the loop's own increment then moves past it.
            i += 4;
            break;
        }
        // An escaped slash is valid JSON but is refused here, because the writer is expected to
        // leave slashes as they are.
        default: return false;
        }
    }
    return true;
}

// Strings mixed from pieces that each take a different path through the escaper.
TEST(JsonWriterTest, RandomStringsReadBackUnchanged) {
    // Each multi-byte piece is a complete UTF-8 sequence, so joining pieces cannot create a
    // separator that was not picked.
    const std::vector<std::string> pieces = {
        "a", "long run of plain text ", "\"", "\\", "\n", "\t", "\x01", "\x1f", "\0"s, "\x7f",
        "\xC3\xA9", "\xC2\x85", "\xC2\xA0", "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\x93", "<>'",
    };
    std::mt19937 rng(7);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    std::uniform_int_distribution<int> length(0, 40);
    for (int round = 0; round < 2000; ++round) {
        std::string raw;
        // A length of 0 is possible, so the empty string is covered as well.
        for (int n = length(rng); n > 0; --n) raw += pieces[pick(rng)];
        JsonWriter writer;
        writer.String(raw);
        std::string back;
        ASSERT_TRUE(Unquote(writer.Text(), back)) << writer.Text();
        ASSERT_EQ(back, raw);
        // The three separators never survive unescaped.
        EXPECT_EQ(writer.Text().find("\xC2\x85"), std::string::npos);
        // Unquote copies a raw separator through unchanged, so the comparison above would still
        // succeed; these searches are what catch a missing escape.
        EXPECT_EQ(writer.Text().find("\xE2\x80\xA8"), std::string::npos);
        EXPECT_EQ(writer.Text().find("\xE2\x80\xA9"), std::string::npos);
    }
}

TEST(JsonWriterTest, TakeHandsOverTheTextAndStartsAfresh) {
    JsonWriter writer(16);
    writer.BeginArray();
    writer.Int(1);
    writer.EndArray();
    EXPECT_EQ(writer.Take(), "[1]");
    // Take must leave the writer empty, not just return a copy of its text.
    EXPECT_EQ(writer.Text(), "");
    // No comma or open container carries over into the next document.
    writer.BeginObject();
    writer.Key("k");
    // Far longer than the 16 given to the constructor, and it still has to come out whole.
    writer.String(std::string(100, 'v'));
    writer.EndObject();
    EXPECT_EQ(writer.Take(), "{\"k\":\"" + std::string(100, 'v') + "\"}");
}

// Misuse is a programming error: debug builds stop on the assertion, release builds carry on.
class JsonWriterMisuseTest : public ::testing::Test {
protected:
    // The threadsafe style runs the death test in a freshly started copy of the test program. It
    // is set before each test because GoogleTest restores its flags after each one.
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(JsonWriterMisuseTest, ValueWithoutKeyInsideObject) {
    // The last argument is a pattern looked for in the error output, so rewording the assertion
    // message in the writer breaks these tests. Without debug assertions the block simply runs and
    // must not crash.
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginObject();
            w.Int(1);
        },
        "needs a Key");
}

TEST_F(JsonWriterMisuseTest, KeyOutsideObject) {
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginArray();
            w.Key("k");
        },
        "inside an object");
}

// A key can be left without its value in two ways: by another key, or by the end of the object.
// Each has its own message.
TEST_F(JsonWriterMisuseTest, KeyWithoutValue) {
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginObject();
            w.Key("a");
            w.Key("b");
        },
        "no value yet");
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginObject();
            w.Key("a");
            w.EndObject();
        },
        "has no value");
}

// An End with nothing open and an End of the wrong kind are told apart, so the writer has to
// remember the kind of the open container.
TEST_F(JsonWriterMisuseTest, UnmatchedEnds) {
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.EndArray();
        },
        "without a matching Begin");
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginArray();
            w.EndObject();
        },
        "different kind");
}

TEST_F(JsonWriterMisuseTest, SecondRootValueOrEarlyTake) {
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.Int(1);
            w.Int(2);
        },
        "single root value");
    // Taking the text of an unfinished document would hand out invalid JSON, so the open object
    // stops it. The cast discards the returned text on purpose.
    EXPECT_DEBUG_DEATH(
        {
            JsonWriter w;
            w.BeginObject();
            static_cast<void>(w.Take());
        },
        "still open");
}

} // namespace
} // namespace lumo
