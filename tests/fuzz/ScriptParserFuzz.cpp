// Feeds arbitrary bytes to the automation script reader: it returns commands or refuses with a
// message, and every command it returns names a line of the text.
#include "platform/automation/ScriptRunner.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto commands = lumo::ScriptRunner::Parse(text, &error);
    if (!commands) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto lines = std::count(text.begin(), text.end(), '\n') + 1;
    for (const auto& command : *commands) {
        if (command.line < 1 || command.line > lines) std::abort();
    }
    return 0;
}
