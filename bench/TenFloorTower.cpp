/*
 * Prepares a save in which ten floors are owned and working, by playing the real scene briefly
 * without a window. Creating a tower empties its folder, opens a store there, loads the play
 * scene, edits the live floors and saves them. Scenes later built from the recipe use that same
 * store. The count of working floors reads the global data manager, so it is zero when there is
 * none.
 */
#include "TenFloorTower.h"

#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/scene/Engine.h"
#include "platform/ui/UiSystem.h"
#include "scenes/PlayScene.h"

#include <cstdio>

namespace lumo {

std::unique_ptr<TenFloorTower> TenFloorTower::Create(const std::filesystem::path& folder,
                                                     const std::filesystem::path& dataDir) {
    std::error_code ec;
    // With an error code this does not throw, and a folder that does not exist yet is no error.
    std::filesystem::remove_all(folder, ec);
    std::string error;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(folder / "preferences.sqlite", &error);
    if (!store) {
        std::fprintf(stderr, "ten-floor tower: %s\n", error.c_str());
        return nullptr;
    }
    std::unique_ptr<TenFloorTower> tower(new TenFloorTower(std::move(store), dataDir));
    if (!tower->WriteSave()) return nullptr;
    return tower;
}

TenFloorTower::TenFloorTower(std::unique_ptr<PreferenceStore> s, std::filesystem::path dataDir)
    : store(std::move(s)), data(std::move(dataDir)) {}

std::unique_ptr<PlayScene> TenFloorTower::Recipe() {
    return std::make_unique<PlayScene>(PlayServices{*store, clock, nullptr, data, opener, nullptr, GameSettings{}});
}

int TenFloorTower::WorkingFloors() {
    const DataManager* dm = DataManager::Instance();
    if (dm == nullptr) return 0;
    int working = 0;
    for (const Floor* floor : dm->localSave.floors) {
        // The host is tested before it is read, so a floor without one counts as not working.
        working += floor->owned > 0 && floor->host != nullptr && floor->host->working ? 1 : 0;
    }
    return working;
}

bool TenFloorTower::WriteSave() {
    Engine engine;
    HeadlessPlatformOptions options;
    options.dataFolder = data;
    HeadlessPlatform headless(engine, options);
    UiSystem ui(engine, headless.input(), &headless.renderer());
    std::unique_ptr<PlayScene> recipe = Recipe();
    engine.LoadScene(*recipe);
    headless.RunFrame(1.0 / 60.0);
    DataManager* dm = DataManager::Instance();
    if (dm == nullptr || dm->localSave.floors.size() != 10) {
        std::fprintf(stderr, "ten-floor tower: the play scene did not load (%s)\n", recipe->loadError().c_str());
        return false;
    }
    for (Floor* floor : dm->localSave.floors) {
        floor->owned = kLevel;
        if (floor->host != nullptr) {
            floor->host->level = 1;
            floor->host->working = true;
        }
    }
    // The levels were set directly on the floors, so the multipliers are worked out again before
    // the save.
    dm->CalculateAllFloorMultipliers();
    dm->SaveLocalData();
    // Ends the scene while the recipe, interface and platform, destroyed before the engine, still
    // exist.
    engine.SetScene(nullptr);
    return true;
}

} // namespace lumo
