#pragma once
#include "platform/audio/AudioDevice.h"

#include <cstddef>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumo {

// One thing that happened on a HeadlessAudio, in the order it happened.
//   action    clip  volume  seconds  source
//   oneshot    x      x
//   open                             x       a source was made
//   close                            x       a source went
//   play       x      x       x      x       seconds: the limit (infinite for none); loop as asked
//   stop                             x
//   volume            x              x
//   end        x                     x       a source's sound ran out (its clip or its limit)
//   music      x      x                      volume: the music volume; loop as asked
//   music-pause / music-resume / music-stop
//   music-volume      x
//   music-end  x                             a track that does not loop reached its end
//   mute / unmute
struct AudioCall {
    double time = 0.0;  // device seconds (the sum of Update times) when it happened
    std::string action;
    std::string clip;   // clip name; empty where the action has none
    float volume = 0.0f;
    double seconds = 0.0;
    bool loop = false;
    int source = 0;     // source id; 0 where the action has none

    // One readable line, e.g. "0.500 oneshot click volume=0.80".
    std::string ToString() const;
};

// An audio device that plays nothing and writes down every call (see AudioCall), so tests read
// what the game asked for. Its clock moves only with Update, which is also when timed plays and
// tracks that do not loop come to their end. Used headless and in tests; whoever runs the game
// owns it.
class HeadlessAudio final : public AudioDevice {
public:
    HeadlessAudio() = default;

    const std::vector<AudioCall>& Calls() const { return calls; }
    // The calls with this action, in order.
    std::vector<AudioCall> CallsOf(std::string_view action) const;
    // Every call's ToString, one a line.
    std::string Transcript() const;
    void ClearCalls() { calls.clear(); }
    double Now() const { return now; }

private:
    // Something sounding: a source's clip or the music.
    struct Playing {
        std::string clip;
        double played = 0.0; // seconds sounded so far (music: not counting pauses)
        double limit = std::numeric_limits<double>::infinity(); // when it ends
        bool active = false;
    };

    std::vector<AudioCall> calls;
    double now = 0.0;                             // device seconds
    std::map<int, Playing> sources;               // by source id, in id order for the record
    std::unordered_map<int, float> sourceVolumes; // by source id, as last set
    Playing music;
    bool musicPaused = false;
    float musicVolume = 1.0f;

    void Record(AudioCall call);
    // Moves one sound on by `deltaSeconds`; true when it reached its end in this step, and then
    // *overshoot says by how much it passed that end.
    static bool Advance(Playing& playing, double deltaSeconds, double* overshoot);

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
