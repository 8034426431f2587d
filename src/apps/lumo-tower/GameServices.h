#pragma once
#include "platform/audio/AudioDevice.h"
#include "platform/PreferenceStore.h"
#include "platform/services/FileNotificationService.h"
#include "platform/services/JsonLinesAnalytics.h"
#include "platform/services/UserTimerScheduler.h"
#include "platform/services/UrlOpener.h"
#include "services/GameSettings.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lumo {

class Clock;
struct PlayServices;

// The outside world the game is handed: the player's preference store, analytics, the local
// notifications, the store-page opener, the shipped settings and the sound output. The program
// makes it before its engine, so it outlives every scene that refers to it.
class GameServices {
public:
    // Opens the store in `saveFolder`; no value and the store's one-line reason (naming its file)
    // when it cannot (the game would lose the player's progress), and in *failure why (Full for a
    // full disk). A missing or malformed settings file keeps the defaults.
    static std::unique_ptr<GameServices> Create(const std::filesystem::path& saveFolder,
                                                const std::filesystem::path& dataFolder, const Clock& clock,
                                                std::string* error, StoreFailure* failure = nullptr);

    // Opens the sound output (the first call only). On a desktop without a sound card this takes
    // about a tenth of a second, so the program calls it once the first frame is on screen.
    void OpenAudio(bool headless, bool muted);
    // Null until OpenAudio.
    AudioDevice* audio() const { return sound.get(); }

    // What the play scene is built with; the references are to this object's members.
    PlayServices ForPlayScene();

    // Whether notifications that fall due go to the desktop's notification service (when the
    // session has one) as well as to the log. Off for headless runs.
    void UseDesktopNotifications(bool use) { desktopNotifications = use; }
    // Whether the play scene shows the developer panel from the start (`--dev`).
    void OpenDeveloperPanel(bool open) { developerPanel = open; }
    // Hands the pending notifications, now and from now on, to the desktop's user timers when
    // the desktop has them, so they reach the player while the game is closed; otherwise the
    // game shows them while it runs. Called once at start, before the play scene schedules.
    void HandNotificationsToDesktop();
    // Shows the notifications due now; called every frame, it looks at the list once a second of
    // the program's clock.
    void TickNotifications();

    PreferenceStore& store() { return *preferences; }
    const GameSettings& settings() const { return gameSettings; }
    const std::filesystem::path& dataFolder() const { return data; }

    static constexpr const char* kStoreFileName = "preferences.sqlite";

private:
    GameServices(std::unique_ptr<PreferenceStore> store, const std::filesystem::path& saveFolder,
                 std::filesystem::path dataFolder, const Clock& clock);

    std::unique_ptr<PreferenceStore> preferences;
    JsonLinesAnalytics analytics;    // analytics.jsonl beside the store
    UserTimerScheduler userTimers;   // declared first: the notifications hold on to it
    FileNotificationService localNotifications; // notifications.json beside the store
    DesktopUrlOpener urlOpener;
    GameSettings gameSettings;       // from data/settings.json
    std::filesystem::path data;      // the shipped data folder
    const Clock& clock;
    std::unique_ptr<AudioDevice> sound;
    bool desktopNotifications = false;
    bool developerPanel = false;
    std::optional<int64_t> lastNotificationTick; // the clock's second of the last look at the list

    // Logs a notification that fell due and hands it to the desktop when that is on and present.
    bool ShowNotification(const PendingNotification& n);
};

} // namespace lumo
