/*
 * Creates a temporary folder with a store inside it, and removes both on destruction.
 */
#include "devtools/ScratchStore.h"

#include <cstdlib>
#include <string>

namespace lumo {

ScratchStore::ScratchStore() {
    std::string pattern = (std::filesystem::temp_directory_path() / "lumo-dev-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        error = "cannot make a temporary folder";
        return;
    }
    // mkdtemp has replaced the X's in place, so pattern now names the real folder.
    folder = pattern;
    store = PreferenceStore::Open(folder / "prefs.sqlite", &error);
}

ScratchStore::~ScratchStore() {
    // The store is let go before its folder is deleted.
    store.reset();
    std::error_code ec;
    if (!folder.empty()) std::filesystem::remove_all(folder, ec);
}

} // namespace lumo
