/*
 * Runs the SDL audio device on SDL's dummy driver and checks what a game would notice: clips,
 * limits, music states, channel shortage, a missing device and the factory's choice. The driver
 * comes from an environment variable, so a test sets it before it builds the device, and the
 * fixture restores it once the test body and its devices are gone. Playback ends on the mixer's
 * own thread, so endings are polled with a time limit rather than expected at once. A log capture
 * around the device counts warnings, since running silent is reported there and not as an error.
 */
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/Oscillator.h"
#include "platform/sdl/SdlAudio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <thread>

namespace lumo {
namespace {

// Runs each test with SDL_AUDIODRIVER set as the test asks, and puts the old value back after.
class SdlAudioTest : public ::testing::Test {
protected:
    void UseDriver(const char* driver) { ::setenv("SDL_AUDIODRIVER", driver, 1); }

    void SetUp() override {
        // The text is copied into a string because a later setenv may invalidate the pointer
        // getenv returned. An unset variable leaves the optional empty, so TearDown can tell unset
        // from set to nothing.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
    }
    void TearDown() override {
        if (previous) ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }

    // Polls `condition` while the mixer plays on its own thread; false if it never held within a
    // generous wait (this waits for an outcome, it does not measure speed).
    static bool Eventually(const std::function<bool()>& condition) {
        // At most 500 waits of 10 ms, about 5 seconds, so a clip that never ends fails the test
        // instead of hanging it.
        for (int i = 0; i < 500; ++i) {
            if (condition()) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // One more look after the last sleep, so an outcome reached during that sleep still
        // counts.
        return condition();
    }

    static size_t Warnings(const LogCapture& log) {
        size_t count = 0;
        // rfind with position 0 can only match at the start of the line, so this tests a prefix.
        for (const std::string& line : log.lines) count += line.rfind("W: ", 0) == 0 ? 1u : 0u;
        return count;
    }

    std::optional<std::string> previous;
    // Both clips are fixture members, so they outlive any device or source made inside a test
    // body. The hum lasts 10 s, longer than the 5 s poll, so an end seen while it plays comes from
    // a limit or a stop.
    const AudioClip beep = AudioClip::FromSignal("beep", Tone(Waveform::Sine, 880.0f, 0.05));
    const AudioClip hum = AudioClip::FromSignal("hum", Tone(Waveform::Sine, 220.0f, 10.0));
};

TEST_F(SdlAudioTest, DummyDriverPlaysClipsWithoutAnyWarning) {
    UseDriver("dummy");
    // Captured before the device exists, so lines logged while it opens are counted too.
    LogCapture log;
    SdlAudio audio;
    ASSERT_FALSE(audio.IsSilent()) << (log.lines.empty() ? "" : log.lines.front());

    audio.PlayOneShot(beep, 0.5f);
    AudioSource source = audio.CreateSource();
    source.SetVolume(0.7f);
    source.Play(beep);
    EXPECT_TRUE(source.IsPlaying());
    // A 50 ms clip that does not loop comes to its end on the mixer's own clock.
    EXPECT_TRUE(Eventually([&] { return !source.IsPlaying(); }));

    source.PlayFor(hum, 0.1, true);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(Eventually([&] { return !source.IsPlaying(); })) << "a 0.1 s limit on a looping clip";

    source.Play(hum, true);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    audio.SetMuted(true);
    audio.PlayOneShot(beep);
    audio.SetMuted(false);
    // The message is only evaluated when the check fails, and then at least one line exists for
    // back().
    EXPECT_EQ(Warnings(log), 0u) << log.lines.back();
}

TEST_F(SdlAudioTest, DummyDriverMusicPausesResumesAndStops) {
    UseDriver("dummy");
    LogCapture log;
    SdlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    audio.SetMusicVolume(0.4f);
    audio.PlayMusic(hum);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    // Paused music counts as not playing; IsMusicPaused is what tells a pause from a stop, after
    // which both are false.
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.IsMusicPaused());
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.PauseMusic();
    // A new track while paused plays at once.
    audio.PlayMusic(hum, true);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());

    audio.PlayMusic(beep, false);
    EXPECT_TRUE(Eventually([&] { return !audio.IsMusicPlaying(); })) << "a track that does not loop ends";
    EXPECT_EQ(Warnings(log), 0u);
}

TEST_F(SdlAudioTest, SourcesBeyondTheChannelsStaySilentAndOthersKeepWorking) {
    UseDriver("dummy");
    SdlAudio audio;
    ASSERT_FALSE(audio.IsSilent());
    std::vector<AudioSource> sources;
    // Starts after the device opened, so the single warning expected below stands for all the
    // sources that found no channel.
    LogCapture log;
    for (int i = 0; i < 40; ++i) sources.push_back(audio.CreateSource());
    EXPECT_EQ(Warnings(log), 1u);
    sources.front().Play(hum, true);
    sources.back().Play(hum, true);
    EXPECT_TRUE(sources.front().IsPlaying());
    EXPECT_FALSE(sources.back().IsPlaying());
    // Letting one go frees its channel for the next source.
    sources.erase(sources.begin());
    // The silent sources from the loop are still alive here, yet the new one gets the freed
    // channel.
    AudioSource fresh = audio.CreateSource();
    fresh.Play(hum, true);
    EXPECT_TRUE(fresh.IsPlaying());
}

TEST_F(SdlAudioTest, MissingDeviceRunsSilentWithOneLogLine) {
    UseDriver("nonexistent");
    LogCapture log;
    SdlAudio audio;
    EXPECT_TRUE(audio.IsSilent());
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines.front();
    EXPECT_EQ(line.rfind("W: Audio: no audio device (", 0), 0u) << line;
    EXPECT_NE(line.find("); the game runs silent"), std::string::npos) << line;
    // With the prefix check above this pins both ends of the line and leaves the reason in the
    // brackets free.
    EXPECT_EQ(line.find("); the game runs silent"), line.size() - std::string("); the game runs silent").size());

    // From here every call must be accepted without a device and add nothing to the log.
    audio.PlayOneShot(beep, 0.5f);
    AudioSource source = audio.CreateSource();
    source.Play(hum, true);
    source.PlayFor(beep, 1.0);
    source.SetVolume(0.2f);
    EXPECT_FALSE(source.IsPlaying());
    audio.PlayMusic(hum);
    audio.PauseMusic();
    audio.ResumeMusic();
    audio.SetMusicVolume(0.5f);
    audio.SetMuted(true);
    audio.Update(0.016);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.StopMusic();
    EXPECT_EQ(log.lines.size(), 1u) << log.lines.back();
}

TEST_F(SdlAudioTest, OnlyOneDeviceHoldsTheMixer) {
    UseDriver("dummy");
    SdlAudio first;
    ASSERT_FALSE(first.IsSilent());
    {
        LogCapture log;
        SdlAudio second;
        EXPECT_TRUE(second.IsSilent());
        EXPECT_TRUE(log.Contains("no audio device (another audio device is already open)"));
        second.PlayMusic(hum);
        EXPECT_FALSE(first.IsMusicPlaying()); // the silent one did not touch the mixer
    }
    // The silent one going does not close the mixer under the first.
    first.PlayMusic(hum);
    EXPECT_TRUE(first.IsMusicPlaying());
}

TEST_F(SdlAudioTest, TheFactoryPicksTheBackend) {
    UseDriver("dummy");
    const std::unique_ptr<AudioDevice> headless = CreateAudioDevice(true);
    // A dynamic_cast on a pointer gives null for another type, so this checks which class was
    // built.
    EXPECT_NE(dynamic_cast<HeadlessAudio*>(headless.get()), nullptr);
    const std::unique_ptr<AudioDevice> desktop = CreateAudioDevice(false);
    const auto* sdl = dynamic_cast<SdlAudio*>(desktop.get());
    ASSERT_NE(sdl, nullptr);
    // The headless device is still alive here, so it must not count as the one device holding the
    // mixer.
    EXPECT_FALSE(sdl->IsSilent());
}

} // namespace
} // namespace lumo
