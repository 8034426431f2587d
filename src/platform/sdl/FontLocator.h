#pragma once
#include <functional>
#include <optional>
#include <string>

namespace lumo {

// The regular and bold font files the text is drawn with.
struct FontFiles {
    std::string regular;
    std::string bold;
};

// What a font lookup found, or the message to print and exit on when it found nothing.
struct FontLookup {
    std::optional<FontFiles> files;
    std::string error; // set when `files` is empty
};

// Finds Noto Sans through fontconfig. The query is a seam: tests give one that finds nothing, to
// see the message a machine without the font package would show. Stateless.
class FontLocator {
public:
    // The file of `family` in regular or bold; none when the installed fonts have no such family
    // (fontconfig always offers some other font as a fallback; that one does not count).
    using Query = std::function<std::optional<std::string>(const std::string& family, bool bold)>;

    static constexpr const char* kFamily = "Noto Sans";
    static constexpr const char* kMissingMessage = "No font found: install the Debian package fonts-noto-core";

    static FontLookup Find(const Query& query = FontconfigQuery);
    static std::optional<std::string> FontconfigQuery(const std::string& family, bool bold);
};

} // namespace lumo
