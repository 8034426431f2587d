// Feeds arbitrary bytes to the label tag reader: both of its readings answer for any text, and the
// plain reading never keeps more characters than the text had.
#include "platform/text/RichTextParser.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)lumo::RichTextParser::Parse(text);
    const std::string plain = lumo::RichTextParser::PlainText(text);
    // A byte that is not UTF-8 becomes U+FFFD (three bytes); nothing else grows.
    if (plain.size() > 3 * size) std::abort();
    return 0;
}
