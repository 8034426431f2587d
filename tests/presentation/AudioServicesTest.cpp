// Sound effects and music: the stored switches, what plays while off, and timed plays.
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/scene/Engine.h"
#include "presentation/GameClips.h"
#include "presentation/SfxManager.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

// The constructor opens only the preference store; each test calls StartScene itself, so it can
// first store the values that the services read when they start. Engine and audio are then stepped
// by hand, which makes every timing exact.
class AudioServicesTest : public ::testing::Test {
protected:
    AudioServicesTest() { store = PreferenceStore::Open(folder.Path() / "prefs.sqlite"); }

    // Builds a scene with both services and their settings buttons, and starts it.
    void StartScene() {
        auto scene = std::make_unique<Scene>("play");
        SceneObject& root = scene->root();
        sfx = root.AddComponent<SfxManager>(audio, *store);
        bgm = root.AddComponent<BgmManager>(audio, *store);
        sfx->soundOnBtn = root.AddChild("soundOn");
        sfx->soundOffBtn = root.AddChild("soundOff");
        bgm->musicOnBtn = root.AddChild("musicOn");
        bgm->musicOffBtn = root.AddChild("musicOff");
        // The coin lasts 0.1 s and the profit clip 2 s. The timed-play test relies on those 2 s,
        // so changing them means changing its frame counts.
        sfx->coinSfx = AudioClip::FromSignal("coin", Tone(Waveform::Sine, 440.0f, 0.1));
        sfx->profitSfx = AudioClip::FromSignal("profit", Tone(Waveform::Sine, 440.0f, 2.0));
        bgm->music = AudioClip::FromSignal("music", Tone(Waveform::Sine, 220.0f, 4.0));
        // Handed over last, with buttons and clips already set, because the services start with
        // the scene. The raw pointers kept above stay valid, since moving the unique_ptr does not
        // move the scene.
        engine.SetScene(std::move(scene));
        Frames(1);
    }
    void Frames(int n) {
        // Both clocks advance by the same 1/60 s, engine first, so Frames(30) is half a second for
        // scene and sound alike.
        for (int i = 0; i < n; ++i) {
            engine.Step(1.0 / 60.0);
            audio.Update(1.0 / 60.0);
        }
    }
    // Counts run over the whole test and are not reset, so later checks compare totals.
    size_t Count(std::string_view action) const { return audio.CallsOf(action).size(); }

    // Members are destroyed in reverse order: the engine and its scene go first, then the audio
    // and the store that the services were given references to, and the folder last.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    HeadlessAudio audio;
    Engine engine;
    SfxManager* sfx = nullptr;
    BgmManager* bgm = nullptr;
};

TEST_F(AudioServicesTest, BothStartOnForANewPlayerAndStoreIt) {
    StartScene();
    EXPECT_TRUE(sfx->isOn);
    EXPECT_TRUE(bgm->isOn);
    // The default of -1 tells a stored 1 apart from a key that was never written.
    EXPECT_EQ(store->GetInt("sndsts", -1), 1);
    EXPECT_EQ(store->GetInt("mscsts", -1), 1);
    EXPECT_TRUE(sfx->soundOnBtn->activeSelf());
    EXPECT_FALSE(sfx->soundOffBtn->activeSelf());
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_EQ(SfxManager::Instance(), sfx);
}

TEST_F(AudioServicesTest, AStoredValueOtherThanOneStartsOff) {
    store->SetInt("sndsts", 0);
    // Only 1 means on: 7 is neither on nor off, is taken as off and is replaced by 0.
    store->SetInt("mscsts", 7);
    StartScene();
    EXPECT_FALSE(sfx->isOn);
    EXPECT_FALSE(bgm->isOn);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_EQ(store->GetInt("mscsts"), 0) << "written back as off";
    EXPECT_TRUE(sfx->soundOffBtn->activeSelf());
}

TEST_F(AudioServicesTest, WithSoundOffNothingPlaysButMusicIsItsOwnSwitch) {
    StartScene();
    sfx->SetSound(false);
    sfx->PlayCoinSfx();
    sfx->PlayProfitSfx(1.0f);
    // Ten frames pass before counting, so a sound that started late would be caught too.
    Frames(10);
    EXPECT_EQ(Count("oneshot"), 0u);
    EXPECT_EQ(Count("play"), 0u);
    EXPECT_TRUE(audio.IsMusicPlaying());
    sfx->SetSound(true);
    sfx->PlayCoinSfx();
    EXPECT_EQ(Count("oneshot"), 1u);
}

TEST_F(AudioServicesTest, MusicPausesAndResumesWhereItWas) {
    StartScene();
    bgm->SetMusic(false);
    EXPECT_TRUE(audio.IsMusicPaused());
    bgm->SetMusic(true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    // The single start is the one from StartScene.
    EXPECT_EQ(Count("music"), 1u) << "resumed, not started again";
    EXPECT_EQ(Count("music-resume"), 1u);
}

TEST_F(AudioServicesTest, ATimedPlayCutsTheClipOrLetsItEnd) {
    StartScene();
    // A 0.75 s shower cuts the 2 s cash clip; a 3 s one lets it play once to its end.
    sfx->PlayProfitSfx(0.75f);
    // 30 frames are 0.5 s, before the cut at 0.75 s; the 20 after them make 0.83 s, just past it.
    Frames(30);
    // The play lives on a temporary object in the scene, so finding it means the play is still
    // going.
    EXPECT_NE(engine.scene()->Find("play/TempAudio"), nullptr);
    Frames(20);
    EXPECT_EQ(engine.scene()->Find("play/TempAudio"), nullptr) << "stopped and gone after 0.75 s";
    EXPECT_EQ(Count("stop"), 1u);
    sfx->PlayProfitSfx(3.0f);
    // 100 frames are 1.67 s, short of the clip's 2 s; 30 more make 2.17 s, past its end but well
    // before the 3 s asked for, so it is the clip's end that removes the object.
    Frames(100);
    EXPECT_NE(engine.scene()->Find("play/TempAudio"), nullptr);
    Frames(30);
    EXPECT_EQ(engine.scene()->Find("play/TempAudio"), nullptr) << "gone when the clip ended, at 2 s";
    EXPECT_EQ(Count("stop"), 1u) << "it played to its end";
}

TEST(GameClips, AreMadeWithTheirLengths) {
    const GameClips clips = GameClips::Make();
    EXPECT_GT(clips.button.DurationSeconds(), 0.0);
    EXPECT_LT(clips.spinnerTick.DurationSeconds(), 0.02);
    EXPECT_NEAR(clips.coin.DurationSeconds(), 0.15, 0.02);
    EXPECT_GT(clips.profit.DurationSeconds(), 1.5);
    // 16 bars of 4 beats at 110 bpm.
    EXPECT_NEAR(clips.music.DurationSeconds(), 16 * 4 * 60.0 / 110.0, 0.01);
    // Checked for every clip and apart from the lengths, with the clip's name in the message to
    // show which one failed.
    for (const AudioClip* c : {&clips.button, &clips.coin, &clips.profit, &clips.spinnerStart, &clips.spinnerTick,
                               &clips.spinnerEnd, &clips.music}) {
        EXPECT_FALSE(c->IsEmpty()) << c->Name();
    }
}

} // namespace
} // namespace lumo
