/*
 * A move-only handle that forwards each call, with its id, to the device that made it. Each call
 * looks the device up afresh through a weak pointer, so once the device is gone calls do nothing
 * and queries return 0 or false.
 */
#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioDevice.h"

#include <limits>
#include <utility>

namespace lumo {

AudioSource::~AudioSource() { Release(); }

AudioSource::AudioSource(AudioSource&& other) noexcept
    : device(std::move(other.device)), id(std::exchange(other.id, 0)) {}

AudioSource& AudioSource::operator=(AudioSource&& other) noexcept {
    if (this != &other) {
        // The source held so far must be closed before its id is overwritten, or it would stay
        // open on the device. The self-check above keeps a self-move from closing the very source
        // being kept.
        Release();
        device = std::move(other.device);
        id = std::exchange(other.id, 0);
    }
    return *this;
}

void AudioSource::Play(const AudioClip& clip, bool loop) {
    // Infinity passes the device's above-zero check, so an unlimited play shares the timed path.
    PlayFor(clip, std::numeric_limits<double>::infinity(), loop);
}

void AudioSource::PlayFor(const AudioClip& clip, double maxSeconds, bool loop) {
    if (AudioDevice* owner = Device()) owner->PlaySource(id, clip, loop, maxSeconds);
}

void AudioSource::Stop() {
    if (AudioDevice* owner = Device()) owner->StopSource(id);
}

void AudioSource::SetVolume(float volume) {
    if (AudioDevice* owner = Device()) owner->SetSourceVolume(id, volume);
}

float AudioSource::Volume() const {
    const AudioDevice* owner = Device();
    return owner ? owner->SourceVolume(id) : 0.0f;
}

bool AudioSource::IsPlaying() const {
    const AudioDevice* owner = Device();
    return owner && owner->IsSourcePlaying(id);
}

bool AudioSource::IsAttached() const { return Device() != nullptr; }

AudioDevice* AudioSource::Device() const {
    // Locking keeps only the small anchor alive, not the device it points to, so the result is for
    // immediate use and not for storing.
    const std::shared_ptr<AudioDevice* const> locked = device.lock();
    return locked ? *locked : nullptr;
}

void AudioSource::Release() {
    if (AudioDevice* owner = Device()) owner->CloseSource(id);
    // Detaching makes a repeated Release harmless; the id keeps its old number.
    device.reset();
}

} // namespace lumo
