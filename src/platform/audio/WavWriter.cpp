/*
 * Serialises a clip into a WAV image in memory, then hands the whole image to the file system. The
 * Put helpers append to one growing byte vector, so the order of the calls in EncodeWav is the
 * file layout. WriteWavFile adds only the disk step.
 */
#include "platform/audio/WavWriter.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"

#include <string>

namespace lumo {
namespace {

void PutTag(std::vector<uint8_t>& out, const char (&tag)[5]) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(tag[i]));
}

// Low byte first, and bits above the lower 16 are dropped: 0x1234 is appended as 34 12.
void PutU16(std::vector<uint8_t>& out, uint32_t value) {
    out.push_back(static_cast<uint8_t>(value & 0xFFu));
    out.push_back(static_cast<uint8_t>((value >> 8) & 0xFFu));
}

void PutU32(std::vector<uint8_t>& out, uint32_t value) {
    PutU16(out, value & 0xFFFFu);
    PutU16(out, value >> 16);
}

} // namespace

std::vector<uint8_t> EncodeWav(const AudioClip& clip) {
    // The RIFF sizes are 32-bit; a clip past them (hours of sound) is written empty.
    if (clip.Samples().size() * 2 > UINT32_MAX - 36) {
        Log::Warning("Audio: clip \"" + clip.Name() + "\" is too long for a WAV file; writing it empty");
        // The replacement clip has no samples, so this recursion goes one level deep and keeps the
        // name and channel count.
        return EncodeWav(AudioClip(clip.Name(), clip.Channels(), {}));
    }
    const auto channels = static_cast<uint32_t>(clip.Channels());
    const auto rate = static_cast<uint32_t>(clip.SampleRate());
    const uint32_t blockAlign = channels * 2;
    const auto dataBytes = static_cast<uint32_t>(clip.Samples().size() * 2);
    std::vector<uint8_t> out;
    out.reserve(kWavHeaderBytes + dataBytes);
    PutTag(out, "RIFF");
    // The 36 is 4 for WAVE, 24 for the fmt chunk with its header and 8 for the data chunk's
    // header.
    PutU32(out, 36 + dataBytes); // everything after this field
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutU32(out, 16); // the size of a plain PCM format block
    PutU16(out, 1);  // PCM
    PutU16(out, channels);
    PutU32(out, rate);
    PutU32(out, rate * blockAlign); // bytes per second
    PutU16(out, blockAlign);
    PutU16(out, 16); // bits per sample
    PutTag(out, "data");
    PutU32(out, dataBytes);
    // The cast keeps the two's complement bits: -2 becomes 0xFFFE and is written FE FF.
    for (const int16_t sample : clip.Samples()) PutU16(out, static_cast<uint16_t>(sample));
    return out;
}

bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& path) {
    const std::vector<uint8_t> bytes = EncodeWav(clip);
    // The string is only a byte container here; built from a range, it keeps zero bytes.
    const std::string text(bytes.begin(), bytes.end());
    if (FileSystem::WriteTextFileAtomic(path, text)) return true;
    Log::Warning("Audio: could not write " + path.string());
    return false;
}

} // namespace lumo
