#pragma once
// What the floor and the tower fixtures share: a store in a temporary folder and a clock, the
// shipped tables a test may edit before the scene loads them, the studio figures' skeleton, the
// headless sound output with its count of clips played, and the small builders both scenes use.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/Engine.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "presentation/TutorialHooks.h"
#include "tower/FloorManager.h"
#include "tower/HireHostButton.h"
#include "tower/TowerManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumo::test {

class TowerSceneTest : public ::testing::Test {
protected:
    TowerSceneTest() {
        store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
        std::string error;
        skeleton = SkeletonData::LoadFile(std::string(LUMO_TEST_DATA_DIR) + "/skeletons/studio-figure.json", &error);
        EXPECT_NE(skeleton, nullptr) << error;
    }

    // The shipped records and tables; `tables` takes a copy of the tables.
    std::optional<GameData> LoadShippedGame() {
        std::string error;
        std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        EXPECT_TRUE(game.has_value()) << error;
        if (game) tables = game->tables;
        return game;
    }

    // How often a clip was started as a one-shot.
    size_t Sounds(const std::string& clip) const {
        size_t n = 0;
        for (const AudioCall& call : audio.CallsOf("oneshot")) n += call.clip == clip ? 1u : 0u;
        return n;
    }

    // Short tones for the coin and the button sounds, so their plays can be counted.
    static void GiveClips(SfxManager& sfx) {
        sfx.coinSfx = AudioClip::FromSignal("coin", Tone(Waveform::Sine, 880.0f, 0.05));
        sfx.buttonSfx = AudioClip::FromSignal("button", Tone(Waveform::Sine, 660.0f, 0.05));
    }

    // A money display: the number and the word of its notation side by side.
    static CurrencyDisplay* AddDisplay(SceneObject& parent, const std::string& name, Vector2 at) {
        SceneObject* holder = MakeRectObject(parent, name, at, {200.0f, 40.0f});
        auto* display = holder->AddComponent<CurrencyDisplay>();
        display->mainText = AddLabel(*MakeRectObject(*holder, "main", {-40.0f, 0.0f}, {120.0f, 40.0f}), "", 24.0f);
        display->notationText = AddLabel(*MakeRectObject(*holder, "word", {60.0f, 0.0f}, {80.0f, 40.0f}), "", 20.0f);
        return display;
    }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    ManualClock clock{1800000000};
    BalanceTexts tables; // what the next start loads
    std::shared_ptr<const SkeletonData> skeleton;
    HeadlessAudio audio;
};

} // namespace lumo::test
