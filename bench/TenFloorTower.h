#pragma once
// The benchmarks' busy tower: all ten floors open and every host at work, so every floor runs its
// cycle each frame. Made by the game itself: a play scene is built once, the floors are set up in
// its save record and the game saves; later scenes load that save like a returning player's.
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "platform/services/UrlOpener.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lumo {

class PlayScene;

// The store, clock and opener a play scene is built with, in a scratch folder of its own.
class TenFloorTower {
public:
    // Writes the busy save into a fresh store under `folder`; no value (and the reason on stderr)
    // when the scene would not load.
    static std::unique_ptr<TenFloorTower> Create(const std::filesystem::path& folder,
                                                 const std::filesystem::path& dataDir);

    // A play scene recipe that loads the busy save.
    std::unique_ptr<PlayScene> Recipe();
    // The floors whose hosts were at work in the last loaded scene (10 when it worked).
    static int WorkingFloors();

    static constexpr int32_t kLevel = 25;      // every floor's level
    static constexpr int64_t kClock = 1767258000;

private:
    TenFloorTower(std::unique_ptr<PreferenceStore> store, std::filesystem::path dataDir);
    bool WriteSave();

    std::unique_ptr<PreferenceStore> store;
    ManualClock clock{kClock};
    DesktopUrlOpener opener;
    std::filesystem::path data;
};

} // namespace lumo
