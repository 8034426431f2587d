/*
 * Follows sound from float signals to 16-bit clips and on to WAV bytes, first in memory and then
 * in a file. Clip tests cover conversion, channel layout, malformed input and identity. The
 * encoder is compared with bytes written out by hand, and the file writer is then compared with
 * the encoder, so a wrong header shows up in the encoder tests. The last test checks the generated
 * click by its measurable properties.
 */
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/TempFolder.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/DemoClips.h"
#include "platform/audio/WavWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace lumo {
namespace {

TEST(AudioClip, FloatSamplesBecomeSixteenBit) {
    struct Case {
        float in;
        int16_t out;
    };
    // The expected values follow from limiting to -1..1, scaling by 32767 and rounding: 0.25 gives
    // 8191.75 and so 8192, and 1e-6 gives about 0.03 and so 0. The scale is symmetric, so -1
    // becomes -32767 and not -32768. NaN has no place in the range and becomes silence.
    const Case cases[] = {
        {0.0f, 0},       {1.0f, 32767},   {-1.0f, -32767}, {0.5f, 16384}, {-0.5f, -16384},
        {2.0f, 32767},   {-3.0f, -32767}, {1e-6f, 0},      {0.25f, 8192},
        {std::numeric_limits<float>::quiet_NaN(), 0},
        {std::numeric_limits<float>::infinity(), 32767},
    };
    for (const Case& c : cases) EXPECT_EQ(ToPcm16(c.in), c.out) << c.in;

    const AudioClip clip = AudioClip::FromSignal("tone", {0.0f, 1.0f, -0.5f});
    EXPECT_EQ(clip.Name(), "tone");
    EXPECT_EQ(clip.Channels(), 1);
    EXPECT_EQ(clip.FrameCount(), 3u);
    EXPECT_EQ(clip.SampleAt(1), 32767);
    EXPECT_EQ(clip.SampleAt(2), -16384);
    EXPECT_EQ(clip.SampleAt(3), 0);     // past the end
    EXPECT_EQ(clip.SampleAt(0, 1), 0);  // no second channel
}

TEST(AudioClip, StereoInterleavesAndPadsTheShorterSide) {
    const AudioClip clip = AudioClip::FromStereo("wide", {0.5f, 0.25f, 1.0f}, {-1.0f});
    EXPECT_EQ(clip.Channels(), 2);
    ASSERT_EQ(clip.FrameCount(), 3u);
    // Left and right alternate within each frame. The right side has one sample, so frames two and
    // three get 0 there: (16384, -32767), (8192, 0), (32767, 0).
    const std::vector<int16_t> expected = {16384, -32767, 8192, 0, 32767, 0};
    EXPECT_EQ(std::vector<int16_t>(clip.Samples().begin(), clip.Samples().end()), expected);
    EXPECT_EQ(clip.SampleAt(0, 1), -32767);
    EXPECT_EQ(clip.SampleAt(2, 0), 32767);
    // Duration counts frames, not samples: the six samples here last 3/44100 of a second.
    EXPECT_NEAR(clip.DurationSeconds(), 3.0 / 44100.0, 1e-12);
}

TEST(AudioClip, MalformedClipsAreEmptyWithAWarning) {
    struct Case {
        int channels;
        std::size_t samples;
    };
    // 3 x 6 divides into whole frames, so it is the channel count that rules it out. 2 x 5 has a
    // valid count but ends in half a frame.
    for (const Case c : {Case{3, 6}, Case{0, 4}, Case{-1, 2}, Case{2, 5}}) {
        // A new capture for each case, so one case's warning cannot satisfy the next.
        LogCapture log;
        const AudioClip clip("broken", c.channels, std::vector<int16_t>(c.samples, 100));
        EXPECT_TRUE(clip.IsEmpty()) << c.channels << " x " << c.samples;
        EXPECT_TRUE(clip.Samples().empty());
        EXPECT_TRUE(log.Contains("it is left empty"));
        EXPECT_EQ(clip.Name(), "broken");
    }
}

// Identity belongs to the shared sample data, not to its content: the twin has the same name and
// samples yet must differ from the original. A default clip has no data, so its identity is null.
TEST(AudioClip, CopiesShareOneIdentity) {
    const AudioClip a = AudioClip::FromSignal("a", {0.1f});
    const AudioClip copy = a;
    const AudioClip twin = AudioClip::FromSignal("a", {0.1f});
    EXPECT_EQ(a.Identity(), copy.Identity());
    EXPECT_NE(a.Identity(), twin.Identity());
    const AudioClip none;
    EXPECT_TRUE(none.IsEmpty());
    EXPECT_EQ(none.Name(), "");
    EXPECT_EQ(none.Identity(), nullptr);
}

// Takes ints so that character literals and numbers can be mixed in one list without a cast on
// each.
std::vector<uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<uint8_t> out;
    for (const int v : values) out.push_back(static_cast<uint8_t>(v));
    return out;
}

TEST(WavWriter, MonoHeaderAndSamplesByteForByte) {
    const AudioClip clip("three", 1, {0, 1, -1, 0x1234});
    // Numbers are stored low byte first, so 0x1234 ends up as 0x34, 0x12 and -1 as 0xFF, 0xFF.
    // Four samples make 8 data bytes, and the size near the start is 36 + 8 = 44, as it leaves out
    // its own first 8 bytes.
    const std::vector<uint8_t> expected = Bytes({
        'R', 'I', 'F', 'F', 44, 0, 0, 0,   'W', 'A', 'V', 'E',
        'f', 'm', 't', ' ', 16, 0, 0, 0,   1, 0, 1, 0,
        0x44, 0xAC, 0, 0,                  // 44100 Hz
        0x88, 0x58, 0x01, 0,               // 88200 bytes a second
        2, 0, 16, 0,                       // 2 bytes a frame, 16 bits
        'd', 'a', 't', 'a', 8, 0, 0, 0,
        0, 0, 1, 0, 0xFF, 0xFF, 0x34, 0x12,
    });
    EXPECT_EQ(EncodeWav(clip), expected);
}

TEST(WavWriter, StereoAndEmptyHeaders) {
    // Six samples in two channels are three frames of 4 bytes, or 12 data bytes. That gives 36 +
    // 12 = 48 at offset 4 and 44100 x 4 = 176400 bytes a second at offset 28.
    const AudioClip stereo("pair", 2, std::vector<int16_t>(6, 7));
    const std::vector<uint8_t> wav = EncodeWav(stereo);
    ASSERT_EQ(wav.size(), kWavHeaderBytes + 12);
    EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 4, wav.begin() + 8), Bytes({48, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 22, wav.begin() + 24), Bytes({2, 0}));
    EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 28, wav.begin() + 36), Bytes({0x10, 0xB1, 0x02, 0, 4, 0, 16, 0}));
    EXPECT_EQ(std::vector<uint8_t>(wav.begin() + 40, wav.begin() + 44), Bytes({12, 0, 0, 0}));

    // A clip with no data still gets a complete header, with a data size of 0.
    const std::vector<uint8_t> empty = EncodeWav(AudioClip{});
    ASSERT_EQ(empty.size(), kWavHeaderBytes);
    EXPECT_EQ(std::vector<uint8_t>(empty.begin() + 4, empty.begin() + 8), Bytes({36, 0, 0, 0}));
    EXPECT_EQ(std::vector<uint8_t>(empty.begin() + 40, empty.begin() + 44), Bytes({0, 0, 0, 0}));
}

TEST(WavWriter, WritesTheSameBytesToAFile) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    const AudioClip clip = AudioClip::FromSignal("ramp", {0.0f, 0.25f, 0.5f, 0.75f});
    // The sounds folder does not exist yet, so the writer has to create it.
    const std::filesystem::path file = folder.Path() / "sounds" / "ramp.wav";
    ASSERT_TRUE(WriteWavFile(clip, file));
    const std::vector<uint8_t> expected = EncodeWav(clip);
    EXPECT_EQ(FileSystem::ReadTextFile(file), std::string(expected.begin(), expected.end()));
}

TEST(WavWriter, AFileThatCannotBeWrittenIsReported) {
    TempFolder folder;
    ASSERT_FALSE(folder.Path().empty());
    // A plain file where a folder should be: nothing can be written beneath it.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(folder.Path() / "blocker", "x"));
    LogCapture log;
    EXPECT_FALSE(WriteWavFile(AudioClip::FromSignal("x", {0.0f}), folder.Path() / "blocker" / "x.wav"));
    EXPECT_TRUE(log.Contains("could not write"));
}

TEST(DemoClips, ClickIsAShortSoftBurst) {
    const AudioClip click = MakeClickClip();
    EXPECT_EQ(click.Name(), "click");
    EXPECT_EQ(click.Channels(), 1);
    // 0.004 s is 176.4 frames at 44100 Hz. With a tolerance of half a frame, 176 is the one whole
    // count that passes.
    EXPECT_NEAR(click.DurationSeconds(), 0.004, 0.5 / 44100.0);
    int peak = 0;
    for (const int16_t sample : click.Samples()) peak = std::max(peak, std::abs(static_cast<int>(sample)));
    EXPECT_GT(peak, 1000);    // audible
    EXPECT_LT(peak, 32767);   // never at full scale
    // It dies away: the last sample is far quieter than the loudest.
    EXPECT_LT(std::abs(static_cast<int>(click.SampleAt(click.FrameCount() - 1))), peak / 8);
    // A second call must give identical samples, so the burst may not depend on a changing random
    // state.
    const AudioClip again = MakeClickClip();
    EXPECT_TRUE(std::equal(click.Samples().begin(), click.Samples().end(), again.Samples().begin(),
                           again.Samples().end()));
}

} // namespace
} // namespace lumo
