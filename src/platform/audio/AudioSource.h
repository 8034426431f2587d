#pragma once
#include <memory>
#include <utility>

namespace lumo {

class AudioClip;
class AudioDevice;

// A sound the game keeps hold of: started, stopped, timed and turned up or down through this
// handle. AudioDevice::CreateSource makes one; whoever keeps it owns it, and when it goes its sound
// stops and its channel is freed. It may outlive its device: from then on every call does nothing
// and IsPlaying is false. A default-made source is such a detached one. Move-only.
class AudioSource {
public:
    AudioSource() = default;
    ~AudioSource();
    AudioSource(AudioSource&& other) noexcept;
    AudioSource& operator=(AudioSource&& other) noexcept;
    AudioSource(const AudioSource&) = delete;
    AudioSource& operator=(const AudioSource&) = delete;

    // Replaces whatever this source was playing.
    void Play(const AudioClip& clip, bool loop);
    void Play(const AudioClip& clip) { Play(clip, false); }
    // Plays for at most `maxSeconds`: a clip that ends sooner ends then, a longer (or looping) one
    // is cut at the limit. A limit that is not above 0 stops the source (with a log warning).
    void PlayFor(const AudioClip& clip, double maxSeconds, bool loop);
    void PlayFor(const AudioClip& clip, double maxSeconds) { PlayFor(clip, maxSeconds, false); }
    void Stop();

    // 0..1; kept across plays. Values outside are clamped (with a log warning).
    void SetVolume(float volume);
    float Volume() const;
    bool IsPlaying() const;

    // False once the device has gone (or for a default-made source).
    bool IsAttached() const;
    // This source's number on its device, from 1; 0 when detached from the start.
    int Id() const { return id; }

private:
    friend class AudioDevice;
    AudioSource(std::weak_ptr<AudioDevice* const> owner, int sourceId) : device(std::move(owner)), id(sourceId) {}

    std::weak_ptr<AudioDevice* const> device; // expires when the device is destroyed
    int id = 0;

    AudioDevice* Device() const; // nullptr once detached
    void Release();              // closes the source on its device, then detaches
};

} // namespace lumo
