#pragma once
// Builds, headless, only the areas of the play scene a test asks for, with the game's own area
// builders and their own wiring, under a scene root the test owns. The test hands the game data
// (the shipped data/ folder, or a GameData of its own such as the economy fixture's small tower);
// the store lies in a temporary folder and the clock is a manual one.
#include "economy/GameData.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "scenes/PlayAreas.h"
#include "scenes/PlayScene.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

namespace lumo {
class AudioDevice;
class DeviceStatus;
class PreferenceStore;
class PrimaryAdNetwork;
class SecondAdNetwork;
} // namespace lumo

namespace lumo::test {

// What the areas are built from; every pointer may stay null (the scene's own fallbacks apply).
struct PlayAreasSetup {
    std::filesystem::path dataFolder = LUMO_TEST_DATA_DIR; // data/: the reward values, the renovation's, the art
    std::optional<GameData> game;         // empty: read from dataFolder
    GameSettings settings;                // the advertising settings and the test network's behaviour
    PrimaryAdNetwork* primaryAds = nullptr;
    SecondAdNetwork* secondAds = nullptr;
    DeviceStatus* device = nullptr;       // null: a device that is online
    AudioDevice* audio = nullptr;         // null: the scene's silent device
    int64_t now = 1'800'000'000;          // the wall clock, when the fixture keeps its own
    // A store and a clock that outlive the fixture, for tests that start the screen again over
    // the same save; null: the fixture's own (a store in a temporary folder, a manual clock).
    PreferenceStore* store = nullptr;
    const Clock* clock = nullptr;
};

// Owned by a test fixture; the scene it builds into must end before this goes (the scene's
// components hold the store, the clock and the areas' handles). Each accessor builds its area
// once, first building what that area stands on, in the order the play scene builds them: the
// layout of every area asked for before the wiring, so a test asks for the layout it needs
// before it asks for the first wired part.
class PlayAreasFixture {
public:
    // The first step, as the scene's: the layers under `root` (which has its canvas), the data
    // service over the store and the tower's column and controller. Fails the test when the game
    // data cannot be read.
    PlayAreasFixture(SceneObject& root, PlayAreasSetup setup);
    ~PlayAreasFixture();
    // The scene's components point into it: it stays where it was made.
    PlayAreasFixture(const PlayAreasFixture&) = delete;
    PlayAreasFixture& operator=(const PlayAreasFixture&) = delete;

    // Layout.
    const PlayLayers& Layers() const { return *areas->layers; }
    const DataService& Data() const { return *areas->dataService; }
    const HeaderHandles& Header();
    const FooterHandles& Footer();
    const PopUpStacks& Stacks();
    const RewardData& Rewards();        // the authored reward values, read once
    const ShopPanel& ShopLayout();
    const BoostPanel& BoostLayout();
    const WheelPanel& WheelLayout();
    const DroneScreens& DroneLayout();
    const WelcomePanels& WelcomeLayout();
    const RewardNotices& Notices();
    const CoinShowerLayer& Showers();
    const RenovationScreens& RenovationLayout(); // the screen and its notices; not the renovation scene

    // Wiring.
    const AdsHandles& Ads();
    ParticleScript& Particles();                 // the coin showers, ending at the header's money
    const ShopHandles& Shop();                   // the shop and the two diamond counters
    FreeMultiplierManager* Boost();              // after the shop, as wired; null without the reward records
    // The welcome back's controller, wired anew on each call (a test that needs its start-up
    // check again destroys the last one first); null without the reward records.
    WelcomeBackUIManager* WireWelcome();
    std::optional<WheelHandles> Wheel();         // empty without the wheel's record
    DroneManager& Drone();

    PreferenceStore& Store() const { return play.store; } // the store the scene saves to

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store; // null when the setup brought its own
    ManualClock clock;                      // unused when the setup brought its own
    RecordingUrlOpener opener;              // the review prompt's store page
    OnlineDevice device;                    // the network, unless the setup brought a device

private:
    PlayServices play;
    std::unique_ptr<PlayAreas> areas;
    SceneObject& root;
};

} // namespace lumo::test
