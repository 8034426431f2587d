#pragma once
#include "platform/scene/Engine.h"
#include "services/GameSettings.h"

#include <filesystem>
#include <memory>
#include <string>

namespace lumo {

class AnalyticsService;
class AudioDevice;
class Clock;
class DeviceStatus;
class LocalNotificationService;
class PreferenceStore;
class PrimaryAdNetwork;
class SecondAdNetwork;
class UrlOpener;
struct PlayAreas;

// What the program hands the play scene: the player's store, the wall clock, the sound output,
// where data/ is, and the outside services. Everything referenced must outlive the scene.
struct PlayServices {
    PreferenceStore& store;
    const Clock& clock;
    AudioDevice* audio = nullptr;          // null: the scene plays silently on a device of its own
    std::filesystem::path dataFolder;      // data/: records, tables, art, skeletons
    UrlOpener& urlOpener;                  // the review prompt's store page
    AnalyticsService* analytics = nullptr; // null: no analytics events are sent
    GameSettings settings;                 // the store link and the advertising settings
    // The ad networks the adapters call; null: the scene serves both from the built-in test ad
    // network, set up by settings.ads.
    PrimaryAdNetwork* primaryAds = nullptr;
    SecondAdNetwork* secondAds = nullptr;
    DeviceStatus* device = nullptr;        // network reachability; null: the desktop's own answers
    // Where the game's local notifications go; null: none are scheduled.
    LocalNotificationService* notifications = nullptr;
    // The developer panel is shown from the start (the program's developer option); otherwise
    // only the developer key opens it.
    bool developerPanel = false;
};

// The authored play scene (root "play"): the header with the money, the buy amount and the
// settings, the scrolling tower of ten studio floors between the roof and the lobby, the footer
// and the pop-up stacks. Each area of the screen is made by a builder of its own; this recipe
// runs them in steps, so the loading scene can show progress, handing each the parts earlier ones
// made. The program owns the recipe (or hands it to the engine's background loader); the engine
// owns the scene it builds.
class PlayScene : public SceneRecipe {
public:
    explicit PlayScene(PlayServices services);
    ~PlayScene() override;

    std::string RootName() const override { return "play"; }
    int StepCount() const override;
    void BuildStep(Scene& scene, int step) override;

    // Empty unless the records or tables in the data folder could not be read; the scene then
    // shows that line instead of the tower.
    const std::string& loadError() const { return problem; }

    static constexpr int kFloorCount = 10;
    static constexpr float kFloorHeight = 200.0f;
    static constexpr float kRoofHeight = 260.0f;
    static constexpr float kLobbyHeight = 220.0f;
    static constexpr float kUndergroundHeight = 150.0f;
    static constexpr float kHeaderHeight = 150.0f;
    static constexpr float kFooterHeight = 150.0f;

private:
    PlayServices services;
    std::string problem;              // why the data could not be read, or empty
    std::unique_ptr<PlayAreas> areas; // what each area's builder has made so far

    void BuildFoundation(Scene& scene);
    void BuildLayoutStep(int step);
};

} // namespace lumo
