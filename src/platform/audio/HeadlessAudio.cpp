/*
 * Stands in for real playback with bookkeeping: each request updates a small record of what is
 * sounding and appends an AudioCall to a log. DoUpdate moves the clock and ages the active sources
 * and the music, adding an entry for each one that reaches its limit. Play, stop, pause and volume
 * calls change that state at once, and the log entry takes the clock's current time. One-shots and
 * muting are logged but leave the playback state alone.
 */
#include "platform/audio/HeadlessAudio.h"

#include "platform/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace lumo {
namespace {

// Sums of frame times drift by far less than this; one sample lasts 23 microseconds.
constexpr double kEndTolerance = 1e-6;

AudioCall Call(std::string action, int source = 0, std::string clip = {}) {
    AudioCall call;
    call.action = std::move(action);
    call.source = source;
    call.clip = std::move(clip);
    return call;
}

std::string Fixed(double value, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return text;
}

} // namespace

std::string AudioCall::ToString() const {
    std::string line = Fixed(time, 3) + " " + action;
    if (source != 0) line += " #" + std::to_string(source);
    if (!clip.empty()) line += " " + clip;
    const bool hasVolume = action == "oneshot" || action == "play" || action == "volume" || action == "music" ||
                           action == "music-volume";
    if (hasVolume) line += " volume=" + Fixed(volume, 2);
    // A play without a limit has infinite seconds and leaves this part out.
    if (action == "play" && std::isfinite(seconds)) line += " for=" + Fixed(seconds, 3);
    if (loop) line += " loop";
    return line;
}

std::vector<AudioCall> HeadlessAudio::CallsOf(std::string_view action) const {
    std::vector<AudioCall> found;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(found),
                 [action](const AudioCall& call) { return call.action == action; });
    return found;
}

std::string HeadlessAudio::Transcript() const {
    std::string text;
    for (const AudioCall& call : calls) text += call.ToString() + "\n";
    return text;
}

void HeadlessAudio::Record(AudioCall call) {
    // Overwrites any time the caller set, so entries that need another time must bypass this
    // method.
    call.time = now;
    calls.push_back(std::move(call));
}

bool HeadlessAudio::Advance(Playing& playing, double deltaSeconds, double* overshoot) {
    if (!playing.active) return false;
    playing.played += deltaSeconds;
    // Ten steps of 0.1 add up to just under 1.0 in doubles; without the tolerance a one-second
    // sound would end a whole step late.
    if (playing.played + kEndTolerance < playing.limit) return false;
    // Cleared here so the end is reported once. The tolerance can end a sound slightly before its
    // limit, hence the overshoot is kept from going negative.
    playing.active = false;
    *overshoot = std::max(playing.played - playing.limit, 0.0);
    return true;
}

void HeadlessAudio::DoPlayOneShot(const AudioClip& clip, float volume) {
    AudioCall call = Call("oneshot", 0, clip.Name());
    call.volume = volume;
    Record(std::move(call));
}

void HeadlessAudio::DoOpenSource(int source) {
    sources[source] = Playing{};
    sourceVolumes[source] = 1.0f;
    Record(Call("open", source));
}

void HeadlessAudio::DoCloseSource(int source) {
    sources.erase(source);
    sourceVolumes.erase(source);
    Record(Call("close", source));
}

void HeadlessAudio::DoPlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds) {
    // A loop has no end of its own, so only maxSeconds bounds it. Otherwise the shorter wins: a 2
    // s clip with maxSeconds 0.5 ends at 0.5.
    const double limit = loop ? maxSeconds : std::min(maxSeconds, clip.DurationSeconds());
    // Replaces whatever the source was playing, and the replaced sound gets no "end" entry.
    sources[source] = Playing{clip.Name(), 0.0, limit, true};
    AudioCall call = Call("play", source, clip.Name());
    // Relies on DoOpenSource having stored a volume; for an unknown id the lookup would insert 0.
    call.volume = sourceVolumes[source];
    call.seconds = maxSeconds;
    call.loop = loop;
    Record(std::move(call));
}

void HeadlessAudio::DoStopSource(int source) {
    sources[source].active = false;
    Record(Call("stop", source));
}

void HeadlessAudio::DoSetSourceVolume(int source, float volume) {
    sourceVolumes[source] = volume;
    AudioCall call = Call("volume", source);
    call.volume = volume;
    Record(std::move(call));
}

bool HeadlessAudio::DoIsSourcePlaying(int source) const {
    const auto found = sources.find(source);
    return found != sources.end() && found->second.active;
}

void HeadlessAudio::DoPlayMusic(const AudioClip& clip, bool loop) {
    const double limit = loop ? std::numeric_limits<double>::infinity() : clip.DurationSeconds();
    music = Playing{clip.Name(), 0.0, limit, true};
    musicPaused = false;
    AudioCall call = Call("music", 0, clip.Name());
    call.volume = musicVolume;
    call.loop = loop;
    Record(std::move(call));
}

void HeadlessAudio::DoPauseMusic() {
    // Pausing takes hold only while a track is active, though the call is logged either way.
    if (music.active) musicPaused = true;
    Record(Call("music-pause"));
}

void HeadlessAudio::DoResumeMusic() {
    musicPaused = false;
    Record(Call("music-resume"));
}

void HeadlessAudio::DoStopMusic() {
    music.active = false;
    musicPaused = false;
    Record(Call("music-stop"));
}

void HeadlessAudio::DoSetMusicVolume(float volume) {
    musicVolume = volume;
    AudioCall call = Call("music-volume");
    call.volume = volume;
    Record(std::move(call));
}

bool HeadlessAudio::DoIsMusicPlaying() const { return music.active && !musicPaused; }
bool HeadlessAudio::DoIsMusicPaused() const { return music.active && musicPaused; }

void HeadlessAudio::DoSetMuted(bool muted) { Record(Call(muted ? "mute" : "unmute")); }

void HeadlessAudio::DoUpdate(double deltaSeconds) {
    // The clock moves first, so `now` is the end of the step. A step from 1.0 to 1.1 that passes a
    // limit by 0.03 is stamped 1.07.
    now += deltaSeconds;
    double overshoot = 0.0;
    // Ends are written at the moment they happened inside this step, in source order.
    for (auto& [id, playing] : sources) {
        if (!Advance(playing, deltaSeconds, &overshoot)) continue;
        // Pushed directly because Record would stamp it with `now`. With two ends in one step, the
        // higher id comes later even if its time is earlier.
        calls.push_back(Call("end", id, playing.clip));
        calls.back().time = now - overshoot;
    }
    // The pause test comes first so that Advance is not called and the played time stands still.
    if (!musicPaused && Advance(music, deltaSeconds, &overshoot)) {
        calls.push_back(Call("music-end", 0, music.clip));
        calls.back().time = now - overshoot;
    }
}

} // namespace lumo
