/*
 * Plays effects and music through the audio device, with an on/off switch for each kept in the
 * preference store. Each manager registers itself as the shared instance in Start, so Instance()
 * is null before that, and applies the saved choice, which defaults to on. The setters update the
 * flag, the button pair and the store together.
 */
#include "presentation/SfxManager.h"

#include "platform/PreferenceStore.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/scene/Scene.h"

namespace lumo {
namespace {

SfxManager* gSfx = nullptr;
BgmManager* gBgm = nullptr;

// Keeps a temporary audio source alive for as long as its object lives.
class TempAudioSource : public Component {
public:
    explicit TempAudioSource(AudioSource s) : source(std::move(s)) {}
    AudioSource source;
};

void ShowOneOf(SceneObject* on, SceneObject* off, bool status) {
    if (on != nullptr) on->SetActive(status);
    if (off != nullptr) off->SetActive(!status);
}

} // namespace

SfxManager::SfxManager(AudioDevice& device, PreferenceStore& preferences) : audio(device), store(preferences) {}

SfxManager::~SfxManager() {
    // Clears the pointer only if it is still this object, so a later instance that has registered
    // stays reachable.
    if (gSfx == this) gSfx = nullptr;
}

SfxManager* SfxManager::Instance() { return gSfx; }

void SfxManager::Start() {
    gSfx = this;
    SetSound(store.GetInt(PREF_SOUND, 1) == 1);
}

void SfxManager::SetSound(bool status) {
    isOn = status;
    ShowOneOf(soundOnBtn, soundOffBtn, status);
    store.SetInt(PREF_SOUND, status ? 1 : 0);
}

void SfxManager::PlaySound(const AudioClip& clip) {
    if (isOn) audio.PlayOneShot(clip);
}

void SfxManager::PlayProfitSfx(float duration) { StartRoutine(PlaySoundForTime(profitSfx, duration)); }

// The clip is taken by value so the coroutine keeps its own copy across the waits. The switch is
// checked only here, so turning sound off later does not cut this one short.
Routine SfxManager::PlaySoundForTime(AudioClip clip, float duration) {
    if (!isOn) co_return;
    SceneObject* temp = object().scene()->root().AddChild("TempAudio");
    temp->SetPosition({0.0f, 0.0f, 0.0f});
    AudioSource source = audio.CreateSource();
    source.Play(clip, false);
    auto* holder = temp->AddComponent<TempAudioSource>(std::move(source));
    const auto length = static_cast<float>(clip.DurationSeconds());
    // For a 2 s clip, a duration of 3 waits 2 s and a duration of 0.5 stops it after 0.5 s.
    if (duration >= length) {
        // The whole clip plays; its object goes when the clip ends.
        co_await WaitSeconds(length);
        temp->Destroy();
        co_return;
    }
    co_await WaitSeconds(duration);
    holder->source.Stop();
    temp->Destroy();
}

BgmManager::BgmManager(AudioDevice& device, PreferenceStore& preferences) : audio(device), store(preferences) {}

BgmManager::~BgmManager() {
    if (gBgm == this) gBgm = nullptr;
}

BgmManager* BgmManager::Instance() { return gBgm; }

void BgmManager::Start() {
    gBgm = this;
    // Set before SetMusic, which may start playback.
    audio.SetMusicVolume(volume);
    SetMusic(store.GetInt(PREF_MUSIC, 1) == 1);
}

void BgmManager::SetMusic(bool status) {
    isOn = status;
    ShowOneOf(musicOnBtn, musicOffBtn, status);
    if (status) {
        // Resumes only music that was started here and is now paused. If the saved choice was off,
        // nothing has started yet, so the first switch-on plays from here.
        if (!started || !audio.IsMusicPaused()) {
            audio.PlayMusic(music, true);
            started = true;
        } else {
            audio.ResumeMusic();
        }
    } else if (audio.IsMusicPlaying()) {
        audio.PauseMusic();
    }
    store.SetInt(PREF_MUSIC, status ? 1 : 0);
}

} // namespace lumo
