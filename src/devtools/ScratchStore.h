#pragma once
#include "platform/PreferenceStore.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lumo {

// A preference store in a fresh temporary folder, removed with it: what the tools and benchmarks
// load a save text from, so the player's own store is never touched.
class ScratchStore {
public:
    ScratchStore();
    ~ScratchStore();
    ScratchStore(const ScratchStore&) = delete;
    ScratchStore& operator=(const ScratchStore&) = delete;

    std::unique_ptr<PreferenceStore> store; // null when it could not be made; see `error`
    std::string error;
    std::filesystem::path folder;
};

} // namespace lumo
