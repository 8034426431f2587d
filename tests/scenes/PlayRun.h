#pragma once
// One run of the game on the real play scene, built headless from data/ with a manual clock and a
// store in a temporary folder, tapped by path the way automation scripts tap it. Shared by the
// scene tests.
#include "scenes/PlayScene.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/SkipTutorial.h"
#include "economy/FloorHost.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/FakeServices.h"
#include "support/TempFolder.h"
#include "platform/headless/HeadlessPlatform.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/Engine.h"
#include "platform/services/DeviceStatus.h"
#include "platform/services/TestAdNetwork.h"
#include "platform/services/UrlOpener.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiSystem.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace lumo {

using test::OnlineDevice;
using test::RecordingUrlOpener;

class AudioDevice;
class DeviceStatus;
class LocalNotificationService;

constexpr int64_t kNow = 1'700'000'000;

// The shipped settings (identifiers, load delay, countdown) with the test network in `fill` mode.
inline GameSettings ShippedSettings(TestAdFill fill = TestAdFill::Fills, bool closableEarly = false) {
    std::string error;
    std::optional<GameSettings> settings =
        GameSettings::Load(std::filesystem::path(LUMO_TEST_DATA_DIR) / "settings.json", &error);
    if (!settings) throw std::runtime_error("data/settings.json: " + error);
    settings->testAds.fill = fill;
    settings->testAds.closableEarly = closableEarly;
    return *settings;
}

// What a run is built with beyond its save folder; the defaults are a plain launch now.
struct PlayRunSetup {
    std::filesystem::path dataFolder = LUMO_TEST_DATA_DIR;
    GameSettings settings;           // the store link and the advertisement settings
    int64_t now = kNow;              // the wall clock at start
    AudioDevice* audio = nullptr;    // null: the scene records sound calls on its own
    DeviceStatus* device = nullptr;  // null: the desktop's own answers
    LocalNotificationService* notifications = nullptr; // null: none scheduled
    // False: the store is given a finished tutorial first, as `--skip-tutorial` does, so a run
    // about something else is not led through the tutorial's steps.
    bool withTutorial = false;
    bool developerPanel = false;     // true: started as `--dev` starts it, the developer panel open
};

// One run of the game on the play scene: engine, headless driver, interface, physics, store and
// clock. Several runs may share a store folder, as launches of the game share the player's data.
class PlayRun {
public:
    explicit PlayRun(const std::filesystem::path& saveFolder, PlayRunSetup setup = {})
        : store(PreferenceStore::Open(saveFolder / "prefs.db")), clock(setup.now) {
        if (!setup.withTutorial) SkipTutorial(*store);
        HeadlessPlatformOptions options;
        options.dataFolder = setup.dataFolder;
        headless = std::make_unique<HeadlessPlatform>(engine, options);
        ui = std::make_unique<UiSystem>(engine, headless->input(), &headless->renderer());
        ui->managesFrames = true;
        PlayServices services{*store, clock, setup.audio, setup.dataFolder, opener, nullptr, std::move(setup.settings)};
        services.device = setup.device;
        services.notifications = setup.notifications;
        services.developerPanel = setup.developerPanel;
        recipe = std::make_unique<PlayScene>(std::move(services));
        engine.LoadScene(*recipe);
    }
    explicit PlayRun(const std::filesystem::path& saveFolder, const std::filesystem::path& dataFolder)
        : PlayRun(saveFolder, WithData(dataFolder)) {}
    static PlayRunSetup WithData(const std::filesystem::path& dataFolder) {
        PlayRunSetup setup;
        setup.dataFolder = dataFolder;
        return setup;
    }
    ~PlayRun() {
        engine.SetScene(nullptr);
        ui.reset();
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) headless->RunFrame();
    }
    void Wait(double seconds) { headless->Advance(seconds); }
    SceneObject* Find(const std::string& path) const { return engine.scene()->Find(path); }

    // A press and release at the object's centre, through hit-testing: false when something else
    // lies on top of it or it is not shown.
    bool Tap(const std::string& path) {
        SceneObject* target = Find(path);
        if (target == nullptr || !target->activeInHierarchy()) return false;
        const SceneObject* hit = ui->Tap(*target);
        Frames(1);
        for (const SceneObject* o = hit; o != nullptr; o = o->parent()) {
            if (o == target) return true;
        }
        return false;
    }
    // A press and release at the object's centre that whatever lies on top receives, as a script's
    // tap: false only when the object is missing or not shown. The tutorial's phones take no taps
    // themselves; a tap on one is a tap anywhere.
    bool TapOver(const std::string& path) {
        SceneObject* target = Find(path);
        if (target == nullptr || !target->activeInHierarchy()) return false;
        ui->Tap(*target);
        Frames(1);
        return true;
    }
    // The text a script's expect-text reads: the object's label, else its first label below.
    std::string Text(const std::string& path) const {
        SceneObject* o = Find(path);
        if (o == nullptr) return "<missing " + path + ">";
        if (auto* label = o->GetComponent<Label>()) return label->PlainText();
        if (auto* label = o->GetComponentInChildren<Label>()) return label->PlainText();
        return "<no text at " + path + ">";
    }
    bool Shown(const std::string& path) const {
        SceneObject* o = Find(path);
        return o != nullptr && o->activeInHierarchy();
    }
    Floor& FloorOfOrder(int order) const {
        for (Floor* floor : DataManager::Instance()->localSave.floors) {
            if (floor->order == order) return *floor;
        }
        throw std::runtime_error("no floor of order " + std::to_string(order));
    }
    // The component of type T on the object at `path`; a missing object or component fails the
    // test by name instead of dereferencing null.
    template <typename T>
    T& ComponentAt(const std::string& path) const {
        SceneObject* o = Find(path);
        T* component = o != nullptr ? o->GetComponent<T>() : nullptr;
        if (component == nullptr) throw std::runtime_error("no such component at " + path);
        return *component;
    }
    double Money() const { return DataManager::Instance()->localSave.primaryCurrency->amount; }

    std::unique_ptr<PreferenceStore> store;
    ManualClock clock;
    RecordingUrlOpener opener;
    Engine engine;
    PhysicsWorld physics{engine}; // the lucky wheel's bodies
    std::unique_ptr<HeadlessPlatform> headless;
    std::unique_ptr<UiSystem> ui;
    std::unique_ptr<PlayScene> recipe;
};


} // namespace lumo
