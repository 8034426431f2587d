/*
 * Sorts a command's words into option values and flags in one pass, then answers lookups from
 * those two lists, so Parse has to run before Value or Flag can find anything. The number readers
 * hold no state. They accept a text only when it is used up to its last character.
 */
#include "devtools/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace lumo {

bool CommandLine::Parse(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
                        const std::vector<std::string>& flags, std::string* error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (std::find(flags.begin(), flags.end(), arg) != flags.end()) {
            flagsSeen.push_back(arg);
        } else if (std::find(valueOptions.begin(), valueOptions.end(), arg) != valueOptions.end()) {
            if (i + 1 >= args.size()) {
                *error = arg + " needs a value";
                return false;
            }
            // Takes the next word whatever it looks like, so "--seed --json" makes "--json" the
            // value of the seed.
            values.emplace_back(arg, args[++i]);
        } else {
            *error = "unknown option " + arg;
            return false;
        }
    }
    return true;
}

std::optional<std::string> CommandLine::Value(const std::string& name) const {
    for (const auto& [key, value] : values) {
        // The first match wins, so an option given twice keeps its earlier value.
        if (key == name) return value;
    }
    return std::nullopt;
}

bool CommandLine::Flag(const std::string& name) const {
    return std::find(flagsSeen.begin(), flagsSeen.end(), name) != flagsSeen.end();
}

std::optional<long long> ParseInteger(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // Text such as "12x" stops short of end, and a number too big for long long sets ec.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

std::optional<double> ParseDecimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    if (end != text.c_str() + text.size()) return std::nullopt;
    return value;
}

} // namespace lumo
