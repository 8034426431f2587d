/*
 * Drives the headless device with a clock that moves only when a test calls Update, so endings can
 * be checked to a fraction of a frame without waiting. Plays, stops and endings leave records that
 * CallsOf picks out by action name, and most checks compare those records with what the sources
 * report about themselves. The fixture supplies one device and three silent clips; tests that need
 * a clock at zero for each case, or a device that dies early, make their own.
 */
#include "platform/Log.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/HeadlessAudio.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace lumo {
namespace {

// A silent clip of the given length; the headless device only cares about names and lengths.
AudioClip ClipOf(const std::string& name, double seconds) {
    return AudioClip::FromSignal(name, Signal(SamplesFor(seconds), 0.0f));
}

// A device and a frame loop at 60 frames a second.
class HeadlessAudioTest : public ::testing::Test {
protected:
    // Steps a frame at a time and shortens the last step to fit. The 1e-9 cutoff keeps rounding
    // left over from the subtractions from adding one more, almost empty, frame.
    void RunFor(double seconds) {
        for (double left = seconds; left > 1e-9; left -= kFrame) audio.Update(std::min(kFrame, left));
    }

    static constexpr double kFrame = 1.0 / 60.0;
    HeadlessAudio audio;
    // The lengths matter below: tick runs out after 1 s, while spin at 5 s outlasts the 2 s limit
    // and the 2 s update it is played through.
    const AudioClip click = ClipOf("click", 0.004);
    const AudioClip spin = ClipOf("spin", 5.0);
    const AudioClip tick = ClipOf("tick", 1.0);
};

TEST_F(HeadlessAudioTest, OneShotsAreRecordedWithTimeNameAndVolume) {
    audio.PlayOneShot(click, 0.8f);
    audio.Update(0.5);
    audio.PlayOneShot(click);
    const std::vector<AudioCall> shots = audio.CallsOf("oneshot");
    ASSERT_EQ(shots.size(), 2u);
    // A call is stamped with the clock as it stands, so the first shot is at 0 and the second at
    // 0.5, after the update between them.
    EXPECT_DOUBLE_EQ(shots[0].time, 0.0);
    EXPECT_EQ(shots[0].clip, "click");
    EXPECT_FLOAT_EQ(shots[0].volume, 0.8f);
    EXPECT_DOUBLE_EQ(shots[1].time, 0.5);
    EXPECT_FLOAT_EQ(shots[1].volume, 1.0f);
    EXPECT_EQ(audio.Transcript(), "0.000 oneshot click volume=0.80\n0.500 oneshot click volume=1.00\n");
}

TEST_F(HeadlessAudioTest, TimedPlaysEndAtTheEarlierOfClipAndLimit) {
    struct Case {
        const char* what;
        double clipSeconds;
        bool loop;
        double limit;
        double endsAt;
    };
    // Looping takes the clip's own length out of the comparison, leaving only the limit. An
    // infinite limit is valid and leaves only the clip's length.
    const Case cases[] = {
        {"long clip cut at the limit", 5.0, false, 2.0, 2.0},
        {"short clip ends on its own", 1.0, false, 3.0, 1.0},
        {"loop cut at the limit", 1.0, true, 2.5, 2.5},
        {"no limit: the clip's length", 1.5, false, std::numeric_limits<double>::infinity(), 1.5},
    };
    for (const Case& c : cases) {
        // A new device for each case starts the clock at 0 and keeps earlier endings out of the
        // count.
        HeadlessAudio device;
        AudioSource source = device.CreateSource();
        source.PlayFor(ClipOf("sound", c.clipSeconds), c.limit, c.loop);
        double time = 0.0;
        // Stops one frame short of the end. For an end at 1.0 s that is 59 updates with the source
        // still playing, and the 60th, after the loop, must finish it. Each endsAt is a whole
        // number of frames (2.5 s is 150), and the 1e-9 absorbs the rounding in the summed time.
        while (time + kFrame < c.endsAt - 1e-9) {
            device.Update(kFrame);
            time += kFrame;
            ASSERT_TRUE(source.IsPlaying()) << c.what << " at " << time;
        }
        device.Update(kFrame);
        EXPECT_FALSE(source.IsPlaying()) << c.what;
        const std::vector<AudioCall> ends = device.CallsOf("end");
        ASSERT_EQ(ends.size(), 1u) << c.what;
        EXPECT_NEAR(ends[0].time, c.endsAt, 1e-9) << c.what;
        EXPECT_EQ(ends[0].source, source.Id());
    }
}

TEST_F(HeadlessAudioTest, PlayForStopsAfterTheLimitEvenWithLongFrames) {
    AudioSource source = audio.CreateSource();
    source.PlayFor(spin, 2.0);
    audio.Update(1.5);
    EXPECT_TRUE(source.IsPlaying());
    // 1.5 + 0.5 lands exactly on the limit, and reaching it is enough to end the play.
    audio.Update(0.5);
    EXPECT_FALSE(source.IsPlaying());
    // This carries the clock to 5 s, where spin itself would have run out; the cut play must not
    // end a second time.
    audio.Update(3.0);
    EXPECT_EQ(audio.CallsOf("end").size(), 1u);
    const std::vector<AudioCall> plays = audio.CallsOf("play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].clip, "spin");
    // The record holds the limit, not the 5 s length of the clip.
    EXPECT_DOUBLE_EQ(plays[0].seconds, 2.0);
    EXPECT_FALSE(plays[0].loop);
}

TEST_F(HeadlessAudioTest, LoopsPlayUntilStoppedAndANewPlayRestartsTheClock) {
    AudioSource source = audio.CreateSource();
    source.Play(tick, true);
    // About 6000 frames, or a hundred passes through the one-second clip.
    RunFor(100.0);
    EXPECT_TRUE(source.IsPlaying());
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(audio.CallsOf("end").empty()); // stopped, not run out

    source.Play(tick);
    audio.Update(0.5);
    source.Play(tick); // replaces the first: a full second from here
    // The clock is now near 101.25. The first play would have ended at 101.0, so still playing
    // here shows that the second one started its own count.
    audio.Update(0.75);
    EXPECT_TRUE(source.IsPlaying());
    audio.Update(0.25);
    EXPECT_FALSE(source.IsPlaying());
    ASSERT_EQ(audio.CallsOf("end").size(), 1u);
    // 100 + 0.5 + 1.0. The tolerance is wider than elsewhere because the clock has added up
    // thousands of inexact frame times.
    EXPECT_NEAR(audio.CallsOf("end")[0].time, 101.5, 1e-6);
}

TEST_F(HeadlessAudioTest, SourcesKeepTheirOwnVolumeAndState) {
    AudioSource first = audio.CreateSource();
    AudioSource second = audio.CreateSource();
    EXPECT_NE(first.Id(), second.Id());
    EXPECT_FLOAT_EQ(first.Volume(), 1.0f);
    // Set before Play, so the play record below must already carry 0.25.
    first.SetVolume(0.25f);
    first.Play(spin);
    second.Play(tick);
    EXPECT_FLOAT_EQ(first.Volume(), 0.25f);
    EXPECT_FLOAT_EQ(second.Volume(), 1.0f);
    const std::vector<AudioCall> plays = audio.CallsOf("play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_EQ(plays[0].source, first.Id());
    EXPECT_EQ(plays[1].source, second.Id());
    audio.Update(2.0);
    EXPECT_TRUE(first.IsPlaying());
    EXPECT_FALSE(second.IsPlaying());
}

TEST_F(HeadlessAudioTest, VolumesOutsideZeroToOneAreHeldThereWithAWarning) {
    struct Case {
        float asked;
        float kept;
    };
    // NaN fails every ordered comparison, so a plain range check can let it through; it has to
    // come out as 0.
    for (const Case c : {Case{1.5f, 1.0f}, Case{-0.5f, 0.0f}, Case{std::nanf(""), 0.0f}}) {
        HeadlessAudio device;
        AudioSource source = device.CreateSource();
        LogCapture log;
        device.PlayOneShot(click, c.asked);
        source.SetVolume(c.asked);
        device.SetMusicVolume(c.asked);
        // One warning each from the one-shot, the source and the music volume.
        EXPECT_EQ(log.lines.size(), 3u) << c.asked;
        EXPECT_FLOAT_EQ(device.CallsOf("oneshot").at(0).volume, c.kept);
        EXPECT_FLOAT_EQ(source.Volume(), c.kept);
        EXPECT_FLOAT_EQ(device.MusicVolume(), c.kept);
    }
}

TEST_F(HeadlessAudioTest, EmptyClipsAndBadLimitsAreRefused) {
    AudioSource source = audio.CreateSource();
    source.Play(tick, true);
    LogCapture log;
    audio.PlayOneShot(AudioClip{});
    audio.PlayMusic(AudioClip{});
    source.Play(AudioClip{}, false);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_TRUE(audio.CallsOf("oneshot").empty());
    EXPECT_TRUE(audio.CallsOf("music").empty());
    EXPECT_TRUE(source.IsPlaying()); // an empty clip leaves the loop alone

    // Unlike an empty clip, a limit of zero, below zero or NaN does not leave the current sound
    // alone. The loop is restarted each round so that the source is known to be playing before
    // PlayFor stops it.
    for (const double limit : {0.0, -1.0, std::nan("")}) {
        source.Play(tick, true);
        source.PlayFor(spin, limit);
        EXPECT_FALSE(source.IsPlaying()) << limit;
    }
    EXPECT_TRUE(log.Contains("stops the source"));
}

TEST_F(HeadlessAudioTest, MusicPausesResumesAndStops) {
    audio.SetMusicVolume(0.3f);
    audio.PlayMusic(tick, false);
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.Update(0.5);
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_TRUE(audio.IsMusicPaused());
    // Time spent paused does not count towards the track's end.
    audio.Update(10.0);
    audio.ResumeMusic();
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Update(0.25);
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.Update(0.25);
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    ASSERT_EQ(audio.CallsOf("music-end").size(), 1u);
    // 0.5 s played, 10 s paused and 0.5 s played: the one-second track ends at 11.0 on the device
    // clock.
    EXPECT_NEAR(audio.CallsOf("music-end")[0].time, 11.0, 1e-9);
    EXPECT_FLOAT_EQ(audio.CallsOf("music").at(0).volume, 0.3f);

    audio.PlayMusic(spin);
    RunFor(20.0); // loops by default
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.StopMusic();
    EXPECT_FALSE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.ResumeMusic(); // nothing to resume
    EXPECT_FALSE(audio.IsMusicPlaying());
}

TEST_F(HeadlessAudioTest, PauseWithoutMusicAndANewTrackWhilePaused) {
    audio.PauseMusic();
    EXPECT_FALSE(audio.IsMusicPaused());
    audio.PlayMusic(spin);
    audio.PauseMusic();
    audio.PlayMusic(tick); // the new track plays, it does not inherit the pause
    EXPECT_TRUE(audio.IsMusicPlaying());
    EXPECT_FALSE(audio.IsMusicPaused());
    // The first pause had no music to act on but is recorded all the same. Replacing the paused
    // track adds no stop or resume record.
    const std::vector<std::string> expected = {"music-pause", "music", "music-pause", "music"};
    std::vector<std::string> actions;
    for (const AudioCall& call : audio.Calls()) actions.push_back(call.action);
    EXPECT_EQ(actions, expected);
}

TEST_F(HeadlessAudioTest, MuteSilencesWithoutStoppingAnything) {
    AudioSource source = audio.CreateSource();
    source.Play(spin, true);
    audio.PlayMusic(tick, true);
    audio.SetMuted(true);
    EXPECT_TRUE(audio.IsMuted());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(audio.IsMusicPlaying());
    audio.SetMuted(false);
    EXPECT_FALSE(audio.IsMuted());
    EXPECT_EQ(audio.CallsOf("mute").size(), 1u);
    EXPECT_EQ(audio.CallsOf("unmute").size(), 1u);
}

TEST_F(HeadlessAudioTest, SourcesCloseWhenTheyGoAndMoveWithTheirOwner) {
    auto source = std::make_unique<AudioSource>(audio.CreateSource());
    const int id = source->Id();
    source->Play(spin, true);
    // The move hands over the id and the running loop, and leaves the old object detached.
    AudioSource moved = std::move(*source);
    EXPECT_FALSE(source->IsAttached());
    EXPECT_FALSE(source->IsPlaying());
    source.reset(); // the moved-from shell closes nothing
    EXPECT_TRUE(audio.CallsOf("close").empty());
    EXPECT_TRUE(moved.IsPlaying());
    EXPECT_EQ(moved.Id(), id);

    AudioSource other = audio.CreateSource();
    other = std::move(moved); // the one `other` held closes now
    ASSERT_EQ(audio.CallsOf("close").size(), 1u);
    // Assignment closes the source that the target held before, not the one arriving.
    EXPECT_NE(audio.CallsOf("close")[0].source, id);
    EXPECT_TRUE(other.IsPlaying());
    { AudioSource gone = std::move(other); }
    ASSERT_EQ(audio.CallsOf("close").size(), 2u);
    EXPECT_EQ(audio.CallsOf("close")[1].source, id);
}

TEST(HeadlessAudio, SourcesOutlivingTheirDeviceDoNothing) {
    // Declared outside the block so that it is destroyed after the device it gets attached to.
    AudioSource orphan;
    EXPECT_FALSE(orphan.IsAttached());
    {
        HeadlessAudio device;
        orphan = device.CreateSource();
        orphan.Play(AudioClip::FromSignal("x", Signal(44100, 0.0f)), true);
        EXPECT_TRUE(orphan.IsPlaying());
    }
    EXPECT_FALSE(orphan.IsAttached());
    EXPECT_FALSE(orphan.IsPlaying());
    orphan.Play(AudioClip::FromSignal("y", Signal(10, 0.0f)));
    orphan.SetVolume(0.5f);
    orphan.Stop();
    // A detached source reports volume 0, and the 0.5 just set is not kept.
    EXPECT_FLOAT_EQ(orphan.Volume(), 0.0f);
}

TEST(HeadlessAudio, BadFrameTimesAreIgnored) {
    HeadlessAudio audio;
    audio.Update(0.25);
    LogCapture log;
    // Infinity has to be refused along with negative and NaN steps: once added, it would leave the
    // clock infinite for good.
    for (const double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) audio.Update(bad);
    EXPECT_EQ(log.lines.size(), 3u);
    EXPECT_DOUBLE_EQ(audio.Now(), 0.25);
}

} // namespace
} // namespace lumo
