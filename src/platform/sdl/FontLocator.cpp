/*
 * Asks fontconfig for the files of one font family and accepts only an exact family match. Find
 * runs the query twice, first for the regular face, which must exist, then for the bold one, which
 * may be missing. Each fontconfig query loads its own configuration, builds a pattern, matches it
 * and copies the file path out before everything is freed.
 */
#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace lumo {
namespace {

struct ConfigDeleter {
    void operator()(FcConfig* c) const { FcConfigDestroy(c); }
};
struct PatternDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using ConfigPtr = std::unique_ptr<FcConfig, ConfigDeleter>;
using PatternPtr = std::unique_ptr<FcPattern, PatternDeleter>;

const FcChar8* Utf8(const char* s) { return reinterpret_cast<const FcChar8*>(s); }

// Takes the first value of the property. The string belongs to the pattern, so it is copied to
// outlive it.
std::optional<std::string> StringOf(FcPattern* pattern, const char* object) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, 0, &value) != FcResultMatch || value == nullptr) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(value));
}

} // namespace

std::optional<std::string> FontLocator::FontconfigQuery(const std::string& family, bool bold) {
    // A configuration of our own, destroyed after the lookup, so nothing stays behind.
    const ConfigPtr config(FcInitLoadConfigAndFonts());
    if (!config) return std::nullopt;
    const PatternPtr pattern(FcPatternCreate());
    if (!pattern) return std::nullopt;
    FcPatternAddString(pattern.get(), FC_FAMILY, Utf8(family.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must come before FcFontMatch, which expects a pattern already completed
    // by the configuration's rules and the defaults.
    FcConfigSubstitute(config.get(), pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    const PatternPtr match(FcFontMatch(config.get(), pattern.get(), &result));
    if (!match || result != FcResultMatch) return std::nullopt;
    // The match may be a fallback font, so its family is compared with the one asked for; a match
    // without a family name also fails here.
    if (StringOf(match.get(), FC_FAMILY) != family) return std::nullopt;
    return StringOf(match.get(), FC_FILE);
}

FontLookup FontLocator::Find(const Query& query) {
    FontLookup lookup;
    // An empty query function is treated like a missing font, and this check also protects the
    // bold call below.
    const std::optional<std::string> regular = query ? query(kFamily, false) : std::nullopt;
    if (!regular) {
        lookup.error = kMissingMessage;
        return lookup;
    }
    // Without a bold face, bold text is drawn in the regular one rather than not at all.
    const std::optional<std::string> bold = query(kFamily, true);
    lookup.files = FontFiles{*regular, bold.value_or(*regular)};
    return lookup;
}

} // namespace lumo
