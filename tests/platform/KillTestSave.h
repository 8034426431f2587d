#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

namespace lumo {

// The save text the kill test's writer stores: a counter and a few KB of padding that depends on it,
// so a reader can tell a whole text of counter N from any torn or mixed one.
class KillTestSave {
public:
    static constexpr const char* kSaveKey = "localSave";
    static constexpr const char* kBackupKey = "localSave.bak"; // always the text one counter before

    static std::string Text(int64_t counter) {
        // A block that differs for every counter, repeated: cheap to build, so the writer spends its
        // time inside the store, where the kills have to land.
        std::string block = "[" + std::to_string(counter) + ":";
        uint32_t state = static_cast<uint32_t>(counter) * 2654435761u + 1u;
        for (int i = 0; i < 24; ++i) {
            state = state * 1664525u + 1013904223u;
            block += static_cast<char>('a' + (state >> 24) % 26);
        }
        block += "]";
        std::string text = "{\"counter\":" + std::to_string(counter) + ",\"padding\":\"";
        text.reserve(kPaddingBytes + block.size() + 64);
        while (text.size() < kPaddingBytes) text += block;
        return text + "\"}";
    }

    // The counter of a text that Text made, or no value for anything else.
    static std::optional<int64_t> Counter(const std::string& text) {
        const std::string prefix = "{\"counter\":";
        if (text.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
        int64_t counter = 0;
        const char* begin = text.data() + prefix.size();
        const auto [end, ec] = std::from_chars(begin, text.data() + text.size(), counter);
        if (ec != std::errc() || end == begin || Text(counter) != text) return std::nullopt;
        return counter;
    }

private:
    static constexpr std::size_t kPaddingBytes = 12000; // big enough that a commit spans several pages
};

} // namespace lumo
