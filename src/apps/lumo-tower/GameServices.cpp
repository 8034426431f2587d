#include "GameServices.h"

#include "platform/Log.h"
#include "scenes/PlayScene.h"

namespace lumo {

std::unique_ptr<GameServices> GameServices::Create(const std::filesystem::path& saveFolder,
                                                   const std::filesystem::path& dataFolder, const Clock& clock,
                                                   std::string* error) {
    std::string why;
    std::unique_ptr<PreferenceStore> store = PreferenceStore::Open(saveFolder / kStoreFileName, &why);
    if (!store) {
        if (error != nullptr) *error = "the save store in " + saveFolder.string() + " cannot be opened: " + why;
        return nullptr;
    }
    return std::unique_ptr<GameServices>(new GameServices(std::move(store), saveFolder, dataFolder, clock));
}

GameServices::GameServices(std::unique_ptr<PreferenceStore> store, const std::filesystem::path& saveFolder,
                           std::filesystem::path dataFolder, const Clock& c)
    : preferences(std::move(store)),
      analytics(saveFolder / JsonLinesAnalytics::kFileName, c),
      data(std::move(dataFolder)),
      clock(c) {
    std::string why;
    if (std::optional<GameSettings> loaded = GameSettings::Load(data / "settings.json", &why)) {
        gameSettings = std::move(*loaded);
    } else {
        // The settings only name the store page; the game plays on with the shipped defaults.
        Log::Warning("Settings not read (" + why + "); using the defaults");
    }
}

void GameServices::OpenAudio(bool headless, bool muted) {
    if (sound) return;
    sound = CreateAudioDevice(headless);
    sound->SetMuted(muted);
}

PlayServices GameServices::ForPlayScene() {
    return PlayServices{*preferences, clock, sound.get(), data, urlOpener, &analytics, gameSettings};
}

} // namespace lumo
