#include "platform/sdl/SdlAudio.h"

#include "platform/Log.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/audio/WavWriter.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace lumo {
namespace {

// The mixer's channels: music first, then one per source, then a shared pool for one-shots.
constexpr int kMusicChannel = 0;
constexpr int kSourceChannels = 32;
constexpr int kFirstOneShotChannel = 1 + kSourceChannels;
constexpr int kOneShotChannels = 16;
constexpr int kAllChannels = kFirstOneShotChannel + kOneShotChannels;
constexpr int kOneShotGroup = 1;
constexpr int kOutputChannels = 2;
constexpr int kBufferFrames = 1024; // about 23 ms: short enough for a tap to sound at once

// SDL_mixer has one state per process; this says whether an SdlAudio holds it.
bool mixerTaken = false;

int MixVolume(float volume) { return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)); }

std::string ErrorText(const char* error) { return error && *error ? error : "unknown reason"; }

// A timed play as SDL_mixer's ticks: whole milliseconds (rounded up, so a play is never cut
// short), or -1 for no limit.
int LimitTicks(double maxSeconds) {
    if (!std::isfinite(maxSeconds)) return -1;
    return static_cast<int>(std::clamp(std::ceil(maxSeconds * 1000.0), 1.0, static_cast<double>(INT_MAX)));
}

} // namespace

SdlAudio::SdlAudio() {
    std::string reason;
    open = Open(&reason);
    if (!open) Log::Warning("Audio: no audio device (" + reason + "); the game runs silent");
}

SdlAudio::~SdlAudio() {
    if (!open) return;
    Mix_HaltChannel(-1);
    for (auto& [identity, cached] : chunks) {
        if (cached.chunk) Mix_FreeChunk(cached.chunk);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    mixerTaken = false;
}

bool SdlAudio::Open(std::string* reason) {
    if (mixerTaken) {
        *reason = "another audio device is already open";
        return false;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        *reason = ErrorText(SDL_GetError());
        return false;
    }
    if (Mix_OpenAudio(kAudioSampleRate, AUDIO_S16SYS, kOutputChannels, kBufferFrames) != 0) {
        *reason = ErrorText(Mix_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixerTaken = true;
    Mix_AllocateChannels(kAllChannels);
    // One-shots pick only from their group, so they never take the music's or a source's channel.
    Mix_GroupChannels(kFirstOneShotChannel, kAllChannels - 1, kOneShotGroup);
    Mix_Volume(-1, MIX_MAX_VOLUME);
    Mix_MasterVolume(MIX_MAX_VOLUME);
    // Handed out from the back, so the first source gets channel 1.
    for (int channel = kFirstOneShotChannel - 1; channel > kMusicChannel; --channel) freeSourceChannels.push_back(channel);
    Log::Info("Audio: " + ErrorText(SDL_GetCurrentAudioDriver()) + " audio device open");
    return true;
}

Mix_Chunk* SdlAudio::ChunkFor(const AudioClip& clip) {
    const auto found = chunks.find(clip.Identity());
    if (found != chunks.end()) return found->second.chunk;
    // Through WAV bytes, so SDL_mixer converts the clip to whatever format the device opened with.
    const std::vector<uint8_t> wav = EncodeWav(clip);
    Mix_Chunk* chunk = nullptr;
    if (wav.size() <= static_cast<std::size_t>(INT_MAX)) {
        SDL_RWops* stream = SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size()));
        if (stream) chunk = Mix_LoadWAV_RW(stream, 1);
    }
    if (!chunk) Log::Warning("Audio: clip \"" + clip.Name() + "\" cannot play (" + ErrorText(Mix_GetError()) + ")");
    chunks.emplace(clip.Identity(), CachedChunk{clip, chunk});
    return chunk;
}

int SdlAudio::ChannelOf(int source) const {
    const auto found = sourceChannels.find(source);
    return found == sourceChannels.end() ? -1 : found->second;
}

void SdlAudio::DoPlayOneShot(const AudioClip& clip, float volume) {
    if (!open) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    int channel = Mix_GroupAvailable(kOneShotGroup);
    // Every one-shot channel busy: the one that has played longest makes way.
    if (channel < 0) channel = Mix_GroupOldest(kOneShotGroup);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    // The volume is set before the sound starts, so no sliver of it plays at the last one's level.
    Mix_Volume(channel, MixVolume(volume));
    Mix_PlayChannel(channel, chunk, 0);
}

void SdlAudio::DoOpenSource(int source) {
    if (!open) return;
    if (freeSourceChannels.empty()) {
        if (!warnedOutOfChannels) {
            Log::Warning("Audio: more than " + std::to_string(kSourceChannels) + " sources at once; the rest stay silent");
        }
        warnedOutOfChannels = true;
        return;
    }
    const int channel = freeSourceChannels.back();
    freeSourceChannels.pop_back();
    Mix_HaltChannel(channel);
    Mix_Volume(channel, MIX_MAX_VOLUME);
    sourceChannels[source] = channel;
}

void SdlAudio::DoCloseSource(int source) {
    const int channel = ChannelOf(source);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    sourceChannels.erase(source);
    freeSourceChannels.push_back(channel);
}

void SdlAudio::DoPlaySource(int source, const AudioClip& clip, bool loop, double maxSeconds) {
    const int channel = ChannelOf(source);
    if (channel < 0) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    Mix_PlayChannelTimed(channel, chunk, loop ? -1 : 0, LimitTicks(maxSeconds));
}

void SdlAudio::DoStopSource(int source) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_HaltChannel(channel);
}

void SdlAudio::DoSetSourceVolume(int source, float volume) {
    const int channel = ChannelOf(source);
    if (channel >= 0) Mix_Volume(channel, MixVolume(volume));
}

bool SdlAudio::DoIsSourcePlaying(int source) const {
    const int channel = ChannelOf(source);
    return channel >= 0 && Mix_Playing(channel) != 0;
}

void SdlAudio::DoPlayMusic(const AudioClip& clip, bool loop) {
    if (!open) return;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // Playing on the music channel replaces the old track and clears a pause it was in.
    Mix_PlayChannel(kMusicChannel, chunk, loop ? -1 : 0);
}

void SdlAudio::DoPauseMusic() {
    if (open && Mix_Playing(kMusicChannel)) Mix_Pause(kMusicChannel);
}

void SdlAudio::DoResumeMusic() {
    if (open) Mix_Resume(kMusicChannel);
}

void SdlAudio::DoStopMusic() {
    if (open) Mix_HaltChannel(kMusicChannel);
}

void SdlAudio::DoSetMusicVolume(float volume) {
    if (open) Mix_Volume(kMusicChannel, MixVolume(volume));
}

bool SdlAudio::DoIsMusicPlaying() const {
    return open && Mix_Playing(kMusicChannel) != 0 && Mix_Paused(kMusicChannel) == 0;
}

bool SdlAudio::DoIsMusicPaused() const {
    return open && Mix_Playing(kMusicChannel) != 0 && Mix_Paused(kMusicChannel) != 0;
}

void SdlAudio::DoSetMuted(bool muted) {
    if (open) Mix_MasterVolume(muted ? 0 : MIX_MAX_VOLUME);
}

// SDL_mixer keeps its own time on the audio thread; timed plays end there.
void SdlAudio::DoUpdate(double) {}

std::unique_ptr<AudioDevice> CreateAudioDevice(bool headless) {
    if (headless) return std::make_unique<HeadlessAudio>();
    return std::make_unique<SdlAudio>();
}

} // namespace lumo
