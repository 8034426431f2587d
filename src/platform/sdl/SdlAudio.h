#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"

#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace lumo {

// The desktop's sound output through SDL_mixer. It opens the audio device when made; when none
// opens it writes one log line and stays silent (every call does nothing, nothing reports
// playing). Clips become mixer chunks the first time they play and stay cached. Channel 0 carries
// the music, each source gets a channel of its own, one-shots share the rest. SDL_mixer is
// process-wide, so only one SdlAudio is open at a time (a second one runs silent). The program owns
// it, through CreateAudioDevice.
class SdlAudio final : public AudioDevice {
public:
    SdlAudio();
    ~SdlAudio() override;

    // True when no audio device opened and every call does nothing.
    bool IsSilent() const { return !open; }

private:
    // A converted clip; holding the clip keeps its identity from being reused by another.
    struct CachedChunk {
        AudioClip clip;
        Mix_Chunk* chunk = nullptr; // null when SDL_mixer could not take the clip
    };

    bool open = false;                                  // the mixer is open and ours
    std::unordered_map<const void*, CachedChunk> chunks; // by AudioClip::Identity
    std::unordered_map<int, int> sourceChannels;        // source id -> its mixer channel
    std::vector<int> freeSourceChannels;                // reserved channels no source holds, last one next
    bool warnedOutOfChannels = false;                   // the "too many sources" warning is written once

    bool Open(std::string* reason);
    Mix_Chunk* ChunkFor(const AudioClip& clip);
    int ChannelOf(int source) const; // -1 when the source has none

    void DoPlayOneShot(const AudioClip& clip, float volume) override;
    void DoOpenSource(int source) override;
    void DoCloseSource(int source) override;
    void DoPlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds) override;
    void DoStopSource(int source) override;
    void DoSetSourceVolume(int source, float volume) override;
    bool DoIsSourcePlaying(int source) const override;
    void DoPlayMusic(const AudioClip& clip, bool loop) override;
    void DoPauseMusic() override;
    void DoResumeMusic() override;
    void DoStopMusic() override;
    void DoSetMusicVolume(float volume) override;
    bool DoIsMusicPlaying() const override;
    bool DoIsMusicPaused() const override;
    void DoSetMuted(bool muted) override;
    void DoUpdate(double deltaSeconds) override;
};

} // namespace lumo
