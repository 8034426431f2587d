#pragma once
#include <optional>
#include <string>
#include <vector>

namespace lumo {

// The `--name value` options and plain words of one lumo-dev command.
class CommandLine {
public:
    // `valueOptions` take a value; `flags` stand alone. False and a message on anything else.
    bool Parse(const std::vector<std::string>& args, const std::vector<std::string>& valueOptions,
               const std::vector<std::string>& flags, std::string* error);

    std::optional<std::string> Value(const std::string& name) const;
    bool Flag(const std::string& name) const;

private:
    std::vector<std::pair<std::string, std::string>> values; // option name -> value
    std::vector<std::string> flagsSeen;
};

// Whole-number option values; no value when the text is not an integer.
std::optional<long long> ParseInteger(const std::string& text);
std::optional<double> ParseDecimal(const std::string& text);

} // namespace lumo
