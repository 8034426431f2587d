/*
 * Looks up a function by name in a fixed table, turns the remaining words into the arguments that
 * function takes, and prints the text it returns. The table keeps function pointers of five
 * signatures in one variant, and std::visit picks the Evaluation overload that matches the
 * pointer, so the signature alone decides how the words are read. A failure travels back as an
 * empty optional, with its message in a string shared by reference, which RunFormatCommand writes
 * to err before returning 2.
 */
#include "devtools/FormatCommand.h"

#include "notation/Extensions.h"
#include "notation/NotationExtension.h"
#include "notation/ScientificNotation.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <ostream>
#include <string_view>
#include <variant>

namespace lumo {
namespace {

using AmountFunction = std::string (*)(double);
using SecondsFunction = std::string (*)(int32_t);
using FloatFunction = std::string (*)(float);
using TextFunction = std::string (*)(std::string_view);
using FactorFunction = int32_t (*)(int32_t, int32_t);
using Function = std::variant<AmountFunction, SecondsFunction, FloatFunction, TextFunction, FactorFunction>;

struct NamedFunction {
    std::string_view name;
    Function function;
};

// Adapts a two-part result to the double-to-text signature the table can hold. to_chars writes no
// terminating zero, so the string is built up to the end pointer it returns.
std::string FromDoubleText(double raw) {
    const ScientificNotation n = ScientificNotation::FromDouble(raw);
    std::array<char, 32> significand{};
    char* end = std::to_chars(significand.data(), significand.data() + significand.size(),
                              n.significand).ptr;
    return std::to_string(n.exponent) + " " + std::string(significand.data(), end);
}

// The array size must match the number of entries: a larger one would still compile and leave an
// entry with an empty name and a null function pointer. The type of each pointer selects the
// variant alternative.
const std::array<NamedFunction, 18> kFunctions{{
    {"CurrencyNumber", &NotationExtension::CurrencyNumber},
    {"LongNotation", &NotationExtension::LongNotation},
    {"NonDecimalNumber", &NotationExtension::NonDecimalNumber},
    {"ShortNotation", &NotationExtension::ShortNotation},
    {"LUMOTowerFormat", &NotationExtension::LUMOTowerFormat},
    {"LUMONumberFormat", &NotationExtension::LUMONumberFormat},
    {"LUMOTowerRatingFormat", &NotationExtension::LUMOTowerRatingFormat},
    {"LUMOShortTimeFormat", &NotationExtension::LUMOShortTimeFormat},
    {"LUMOTimeFormat", &NotationExtension::LUMOTimeFormat},
    {"ScientificNotation.FromDouble", &FromDoubleText},
    {"FormatTimeDHMS", &Extensions::FormatTimeDHMS},
    {"FormatTimeDH", &Extensions::FormatTimeDH},
    {"FormatTimeHMS", &Extensions::FormatTimeHMS},
    {"FormatTimeHM", &Extensions::FormatTimeHM},
    {"FormatTimeJM", &Extensions::FormatTimeJM},
    {"FormatTimeDetik", &Extensions::FormatTimeDetik},
    {"ToSentenceCase", &Extensions::ToSentenceCase},
    {"RoundToNearestMultiple", &Extensions::RoundToNearestMultiple},
}};

// One optional "+" is allowed in front of a number; from_chars takes the rest, inf and nan too.
template <class Number>
std::optional<Number> ParseFloating(std::string_view text) {
    // from_chars refuses a leading plus, so "+5" is cut to "5" first. "+-5" keeps its plus and
    // fails, as does a lone "+".
    if (text.size() > 1 && text[0] == '+' && text[1] != '-') text.remove_prefix(1);
    Number value{};
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// A whole number in the 32-bit range, written plainly or in exponent form ("3661", "1e3").
std::optional<int32_t> ParseInt32(std::string_view text) {
    const std::optional<double> value = ParseFloating<double>(text);
    // "1e3" reads as 1000 and passes, while "3661.5" fails because trunc gives 3661.
    if (!value || !std::isfinite(*value) || std::trunc(*value) != *value) return std::nullopt;
    // These are the limits of int32_t, which a double holds exactly. Converting a value outside
    // them is undefined behaviour, so the check has to stay ahead of the cast.
    if (*value < -2147483648.0 || *value > 2147483647.0) return std::nullopt;
    return static_cast<int32_t>(*value);
}

std::string NotANumberMessage(std::string_view text, std::string_view what) {
    return "format: \"" + std::string(text) + "\" is not " + std::string(what);
}

// The text of `function` for the value words, or a one-line message in `error`.
class Evaluation {
public:
    Evaluation(const std::vector<std::string>& valueWords, std::string& errorLine)
        : values(valueWords), error(errorLine) {}

    std::optional<std::string> operator()(AmountFunction f) const {
        if (!OneValue()) return std::nullopt;
        const auto amount = ParseFloating<double>(values[0]);
        if (!amount) return Fail(NotANumberMessage(values[0], "a number"));
        return f(*amount);
    }
    std::optional<std::string> operator()(SecondsFunction f) const {
        if (!OneValue()) return std::nullopt;
        const auto seconds = ParseInt32(values[0]);
        if (!seconds) return Fail(NotANumberMessage(values[0], "a whole number of seconds"));
        return f(*seconds);
    }
    std::optional<std::string> operator()(FloatFunction f) const {
        if (!OneValue()) return std::nullopt;
        // Read straight into a float, so a value beyond its range, such as "1e39", is refused
        // although a double could hold it.
        const auto seconds = ParseFloating<float>(values[0]);
        if (!seconds) return Fail(NotANumberMessage(values[0], "a number of seconds"));
        return f(*seconds);
    }
    std::optional<std::string> operator()(TextFunction f) const {
        std::string text;
        // Puts one blank between words and none in front of the first; blanks inside a single
        // quoted argument stay as they are.
        for (std::size_t i = 0; i < values.size(); ++i) text += (i == 0 ? "" : " ") + values[i];
        return f(text);
    }
    std::optional<std::string> operator()(FactorFunction f) const {
        if (values.size() != 2) return Fail("usage: lumo-dev format RoundToNearestMultiple VALUE FACTOR");
        const auto value = ParseInt32(values[0]);
        const auto factor = ParseInt32(values[1]);
        // VALUE is checked before FACTOR, so when both are unreadable the message names VALUE.
        if (!value) return Fail(NotANumberMessage(values[0], "a whole number"));
        if (!factor) return Fail(NotANumberMessage(values[1], "a whole number"));
        return std::to_string(f(*value, *factor));
    }

private:
    // Sets the usage message itself when the count is wrong, so the callers return an empty
    // optional without going through Fail.
    bool OneValue() const {
        if (values.size() == 1) return true;
        error = "usage: lumo-dev format FUNCTION VALUE (one value)";
        return false;
    }
    std::optional<std::string> Fail(std::string message) const {
        error = std::move(message);
        return std::nullopt;
    }

    // Both members are references, so the word list and the message string must outlive the
    // Evaluation. The const methods can still write the message, because const does not reach
    // through a reference.
    const std::vector<std::string>& values; // the words after the function name
    std::string& error;                     // receives the message of a failed evaluation
};

// The result points into kFunctions and stays valid while the program runs. Null means that no
// entry has exactly this name, upper and lower case included.
const Function* FindFunction(std::string_view name) {
    for (const NamedFunction& entry : kFunctions) {
        if (entry.name == name) return &entry.function;
    }
    return nullptr;
}

} // namespace

int RunFormatCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    // At least one word must follow the function name, so the text functions also get something to
    // work on.
    if (args.size() < 2) {
        err << "usage: lumo-dev format FUNCTION VALUE\n";
        return 2;
    }
    const Function* function = FindFunction(args[0]);
    if (function == nullptr) {
        err << "format: unknown function \"" << args[0] << "\"\n";
        return 2;
    }
    const std::vector<std::string> values(args.begin() + 1, args.end());
    std::string error;
    // The temporary Evaluation lives until the visit returns, and values and error are declared
    // above it, so its references hold throughout.
    const std::optional<std::string> text = std::visit(Evaluation(values, error), *function);
    if (!text) {
        err << error << '\n';
        return 2;
    }
    out << *text << '\n';
    return 0;
}

} // namespace lumo
