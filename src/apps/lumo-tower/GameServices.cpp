/*
 * Opens the game's preference store and, once that succeeds, builds the services that a play scene
 * works with around it. Sound, analytics and notifications go to the scene as bare pointers, so
 * this object has to outlive the scene. OpenAudio must run before ForPlayScene if the scene is to
 * have sound.
 */
#include "GameServices.h"

#include "platform/Log.h"
#include "scenes/PlayScene.h"
#include "services/NotificationManager.h"

#include <cstdlib>
#include <system_error>

namespace lumo {
namespace {

// notify-send reaches the desktop's notification service over the session bus; without one (a
// console, a build machine) the notice would only fail in the background.
bool HasDesktopSession() {
    // A variable that is set but empty counts as missing, and the search moves on to the socket
    // file.
    if (const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS"); bus != nullptr && *bus != '\0') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0') return false;
    std::error_code ec;
    // With XDG_RUNTIME_DIR=/run/user/1000 this looks for /run/user/1000/bus. The error code
    // overload turns a failed lookup into false instead of an exception.
    return std::filesystem::exists(std::filesystem::path(runtime) / "bus", ec);
}

} // namespace

std::unique_ptr<GameServices> GameServices::Create(const std::filesystem::path& saveFolder,
                                                   const std::filesystem::path& dataFolder, const Clock& clock,
                                                   std::string* error, StoreFailure* failure) {
    std::string why;
    // The reason goes into a local string first, because the caller may pass a null error.
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(saveFolder / kStoreFileName, &why, failure);
    if (!store) {
        if (error != nullptr) *error = why;
        return nullptr;
    }
    return std::unique_ptr<GameServices>(new GameServices(std::move(store), saveFolder, dataFolder, clock));
}

// The notification callback captures this, so the object must stay at one address while
// localNotifications can call it.
GameServices::GameServices(std::unique_ptr<PreferenceStore> store, const std::filesystem::path& saveFolder,
                           std::filesystem::path dataFolder, const Clock& c)
    : preferences(std::move(store)),
      analytics(saveFolder / JsonLinesAnalytics::kFileName, c),
      userTimers(FileNotificationService::kDesktopIcon),
      localNotifications(saveFolder / FileNotificationService::kFileName, c,
                         [this](const PendingNotification& n) { return ShowNotification(n); }),
      data(std::move(dataFolder)),
      clock(c) {
    std::string why;
    // The path is read from data because dataFolder has already been moved from.
    if (std::optional<GameSettings> loaded = GameSettings::Load(data / "settings.json", &why)) {
        gameSettings = std::move(*loaded);
    } else {
        // The settings only name the store page; the game plays on with the shipped defaults.
        Log::Warning("Settings not read (" + why + "); using the defaults");
    }
}

void GameServices::OpenAudio(bool headless, bool muted) {
    // The first call decides the device; a later one returns here, so its muted value is not
    // applied.
    if (sound) return;
    sound = CreateAudioDevice(headless);
    sound->SetMuted(muted);
}

PlayServices GameServices::ForPlayScene() {
    PlayServices play{*preferences, clock, sound.get(), data, urlOpener, &analytics, gameSettings};
    play.notifications = &localNotifications;
    play.developerPanel = developerPanel;
    return play;
}

void GameServices::HandNotificationsToDesktop() {
    if (!userTimers.Available()) {
        Log::Info("No user timers on this desktop; notifications are shown while the game runs");
        return;
    }
    // Transient timers end with the session, so every start plans the whole list again.
    if (localNotifications.HandTo(userTimers, NotificationManager::KnownIds())) {
        Log::Info("Notifications handed to the desktop's user timers");
    }
}

void GameServices::TickNotifications() {
    const int64_t now = clock.NowUtcSeconds();
    // After a tick at second 100, another at 100 stops here and one at 101 goes on. A clock set
    // back also goes on, since only equality is tested.
    if (lastNotificationTick == now) return;
    lastNotificationTick = now;
    localNotifications.ShowDue(now);
}

bool GameServices::ShowNotification(const PendingNotification& n) {
    Log::Info("Notification " + std::to_string(n.id) + " due: " + n.title + " / " + n.text + " [" + n.channel + "]");
    // A notice that is only logged still returns true; just the desktop route can report a
    // failure.
    if (!desktopNotifications) return true;
    if (!HasDesktopSession()) {
        Log::Info("Notification " + std::to_string(n.id) + ": no desktop notification service; logged only");
        return true;
    }
    return localNotifications.ShowWithDesktop(n);
}

} // namespace lumo
