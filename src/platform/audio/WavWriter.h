#pragma once
#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace lumo {

// The canonical 44-byte RIFF/WAVE header in front of the PCM data.
inline constexpr std::size_t kWavHeaderBytes = 44;

// A clip as WAV bytes: the 44-byte header (PCM format 1, the clip's channels, 44100 Hz, 16 bits)
// then its samples, all little-endian. An empty clip gives a header with no data.
std::vector<uint8_t> EncodeWav(const AudioClip& clip);

// Writes EncodeWav's bytes to `path` through FileSystem (all or nothing); false, with a log warning,
// when it cannot.
bool WriteWavFile(const AudioClip& clip, const std::filesystem::path& path);

} // namespace lumo
