/*
 * Checks and normalises each sound request, then hands it to a backend through the private Do
 * methods. The map of source volumes doubles as the list of open sources: CreateSource adds an id,
 * CloseSource removes it, and the source calls in between ignore ids that are not in it. Volumes
 * and the mute flag are kept here as well, so they can be read back without asking the backend.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/Log.h"
#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace lumo {
namespace {

// A volume held to 0..1; anything else is logged, and not-a-number becomes silence.
float CheckedVolume(float volume, const char* what) {
    // Not-a-number fails both comparisons and so reaches the warning; clamp would return it
    // unchanged, which is why it is tested separately below. A volume of 1.5 becomes 1.
    if (volume >= 0.0f && volume <= 1.0f) return volume;
    Log::Warning(std::string("Audio: ") + what + " volume " + std::to_string(volume) + " is outside 0..1");
    return std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

bool Playable(const AudioClip& clip, const char* what) {
    if (!clip.IsEmpty()) return true;
    Log::Warning(std::string("Audio: ") + what + " of empty clip \"" + clip.Name() + "\" ignored");
    return false;
}

} // namespace

// The anchor owns only a pointer to this device, not the device. It goes with the device, and the
// sources' weak pointers expire with it.
AudioDevice::AudioDevice() : anchor(std::make_shared<AudioDevice* const>(this)) {}

AudioDevice::~AudioDevice() = default;

void AudioDevice::PlayOneShot(const AudioClip& clip, float volume) {
    if (!Playable(clip, "one-shot")) return;
    DoPlayOneShot(clip, CheckedVolume(volume, "one-shot"));
}

AudioSource AudioDevice::CreateSource() {
    // Ids count up instead of being recycled, so a closed source's number does not come to mean a
    // newer source.
    const int id = nextSourceId++;
    sourceVolumes[id] = 1.0f;
    DoOpenSource(id);
    return AudioSource(anchor, id);
}

void AudioDevice::PlayMusic(const AudioClip& clip, bool loop) {
    if (!Playable(clip, "music")) return;
    DoPlayMusic(clip, loop);
}

void AudioDevice::PauseMusic() { DoPauseMusic(); }
void AudioDevice::ResumeMusic() { DoResumeMusic(); }
void AudioDevice::StopMusic() { DoStopMusic(); }

void AudioDevice::SetMusicVolume(float volume) {
    // Stored after the check, so MusicVolume reports the value the backend received.
    musicVolume = CheckedVolume(volume, "music");
    DoSetMusicVolume(musicVolume);
}

bool AudioDevice::IsMusicPlaying() const { return DoIsMusicPlaying(); }
bool AudioDevice::IsMusicPaused() const { return DoIsMusicPaused(); }

void AudioDevice::SetMuted(bool muted) {
    mutedAll = muted;
    DoSetMuted(muted);
}

void AudioDevice::Update(double deltaSeconds) {
    if (!std::isfinite(deltaSeconds) || deltaSeconds < 0.0) {
        Log::Warning("Audio: frame time " + std::to_string(deltaSeconds) + " ignored");
        return;
    }
    DoUpdate(deltaSeconds);
}

void AudioDevice::CloseSource(int source) {
    // The erase is also the test for being open: a second close of the same id removes nothing and
    // never reaches the backend.
    if (sourceVolumes.erase(source) == 0) return;
    DoCloseSource(source);
}

void AudioDevice::PlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds) {
    // A closed source is dropped silently, before the clip is looked at. An empty clip returns
    // here too, so whatever the source was playing carries on.
    if (!sourceVolumes.contains(source) || !Playable(clip, "source play")) return;
    // Written as a negation so that not-a-number is caught along with 0 and negatives. Infinity
    // passes and means no limit.
    if (!(maxSeconds > 0.0)) {
        Log::Warning("Audio: play of \"" + clip.Name() + "\" for " + std::to_string(maxSeconds) + " s stops the source");
        DoStopSource(source);
        return;
    }
    DoPlaySource(source, clip, loop, maxSeconds);
}

void AudioDevice::StopSource(int source) {
    if (sourceVolumes.contains(source)) DoStopSource(source);
}

void AudioDevice::SetSourceVolume(int source, float volume) {
    const auto found = sourceVolumes.find(source);
    if (found == sourceVolumes.end()) return;
    found->second = CheckedVolume(volume, "source");
    DoSetSourceVolume(source, found->second);
}

float AudioDevice::SourceVolume(int source) const {
    const auto found = sourceVolumes.find(source);
    return found == sourceVolumes.end() ? 0.0f : found->second;
}

bool AudioDevice::IsSourcePlaying(int source) const {
    // The map is asked first, so the backend is only queried about open ids.
    return sourceVolumes.contains(source) && DoIsSourcePlaying(source);
}

} // namespace lumo
