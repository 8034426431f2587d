#pragma once
// A launch of the game on the play scene with a network route, a sound device whose calls a test
// reads and chosen advertisement settings: the runs that watch the test network's advertisements
// and press the back key. Shared by the rewards' and the renovation's scene tests.
#include "PlayRun.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/input/Input.h"

#include <filesystem>
#include <string>

namespace lumo {

// The sound device and network answer a run is built with; they outlive its scene.
struct AdsPlayDevices {
    OnlineDevice device;
    HeadlessAudio audio;
};

class AdsPlayRun : protected AdsPlayDevices, public PlayRun {
public:
    AdsPlayRun(const std::filesystem::path& saveFolder, GameSettings gameSettings, int64_t now,
               const std::filesystem::path& dataFolder = LUMO_TEST_DATA_DIR)
        : PlayRun(saveFolder, PlayRunSetup{dataFolder, gameSettings, now, &audio, &device}),
          settings(std::move(gameSettings)) {
        Frames(3);
    }

    void PressBack() {
        headless->input().PushBack();
        Frames(2);
        // Let the stacks' slides (0.1 s) and the welcome panel's leave (0.2 s) finish.
        Wait(0.3);
    }
    // The advertisement on screen, watched through its countdown and closed with its button.
    bool WatchAdvertisement() {
        if (!Shown("play/ad-view")) return false;
        Wait(static_cast<double>(settings.testAds.countdownSeconds) + 0.2);
        const bool closed = Tap("play/ad-view/close");
        Frames(3);
        return closed && !Shown("play/ad-view");
    }
    DataManager& Data() const { return *DataManager::Instance(); }

    GameSettings settings; // what the run was built with
};

// Floor 1 at level 25 with its host at work: the tower earns by itself, also while the game is closed.
inline void HostedFloor(DataManager& data) {
    for (Floor* floor : data.localSave.floors) {
        if (floor->order != 1) continue;
        floor->owned = 25;
        floor->host->level = 1;
        floor->host->working = true;
    }
}

} // namespace lumo
