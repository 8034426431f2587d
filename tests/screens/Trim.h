#pragma once
// The list files' lines without the blanks around them; shared by the screen list and the check's
// lists of allowed and expected faults.
#include <string>

namespace lumo::screens {

inline std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

} // namespace lumo::screens
