#pragma once
#include "platform/audio/AudioSource.h"

#include <memory>
#include <unordered_map>

namespace lumo {

class AudioClip;

// The game's sound output: fire-and-forget one-shots, sources the game keeps (see AudioSource),
// one music track and a master mute. Arguments are checked here once, so every backend sees the
// same clean calls: an empty clip is logged and ignored, volumes are held to 0..1. Backends derive
// from it: HeadlessAudio records every call, SdlAudio plays through SDL_mixer. The program owns
// one, made by CreateAudioDevice; main thread only.
class AudioDevice {
public:
    AudioDevice();
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // Plays `clip` once at `volume` (0..1) on a free channel; nothing can stop it.
    void PlayOneShot(const AudioClip& clip, float volume);
    void PlayOneShot(const AudioClip& clip) { PlayOneShot(clip, 1.0f); }

    AudioSource CreateSource();

    // Music: one track at a time; playing a new one replaces the old, paused or not.
    void PlayMusic(const AudioClip& clip, bool loop);
    void PlayMusic(const AudioClip& clip) { PlayMusic(clip, true); }
    // Pause keeps the place; resume carries on from it. Both do nothing when there is no music.
    void PauseMusic();
    void ResumeMusic();
    void StopMusic();
    // 0..1; kept across tracks.
    void SetMusicVolume(float volume);
    float MusicVolume() const { return musicVolume; }
    // Sounding now: started, not paused, not stopped and not at its end.
    bool IsMusicPlaying() const;
    bool IsMusicPaused() const;

    // Silences everything while set. Sounds carry on underneath (sources still report playing,
    // music keeps its place), so unmuting picks up where the game is.
    void SetMuted(bool muted);
    bool IsMuted() const { return mutedAll; }

    // Moves the device's clock on; the frame loop calls it once a frame with the real (unscaled)
    // frame time. Negative or non-finite times are ignored (with a log warning).
    void Update(double deltaSeconds);

private:
    friend class AudioSource;

    std::shared_ptr<AudioDevice* const> anchor; // sources hold it weakly, to notice the device going
    std::unordered_map<int, float> sourceVolumes; // every open source's volume, by id
    int nextSourceId = 1;
    float musicVolume = 1.0f;
    bool mutedAll = false;

    // What AudioSource forwards to; each checks its arguments, then calls the backend.
    void CloseSource(int source);
    void PlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds);
    void StopSource(int source);
    void SetSourceVolume(int source, float volume);
    float SourceVolume(int source) const;
    bool IsSourcePlaying(int source) const;

    // What a backend does. Arguments arrive checked: clips are not empty, volumes are in 0..1,
    // limits are above 0 (infinite for none), sources are open, delta times are finite and >= 0.
    virtual void DoPlayOneShot(const AudioClip& clip, float volume) = 0;
    virtual void DoOpenSource(int source) = 0;
    virtual void DoCloseSource(int source) = 0;
    virtual void DoPlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds) = 0;
    virtual void DoStopSource(int source) = 0;
    virtual void DoSetSourceVolume(int source, float volume) = 0;
    virtual bool DoIsSourcePlaying(int source) const = 0;
    virtual void DoPlayMusic(const AudioClip& clip, bool loop) = 0;
    virtual void DoPauseMusic() = 0;
    virtual void DoResumeMusic() = 0;
    virtual void DoStopMusic() = 0;
    virtual void DoSetMusicVolume(float volume) = 0;
    virtual bool DoIsMusicPlaying() const = 0;
    virtual bool DoIsMusicPaused() const = 0;
    virtual void DoSetMuted(bool muted) = 0;
    virtual void DoUpdate(double deltaSeconds) = 0;
};

// The program's audio device: HeadlessAudio when `headless`, otherwise the platform backend's
// (SdlAudio on the desktop), which runs silent when no audio device opens. Defined by the backend.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless);

} // namespace lumo
