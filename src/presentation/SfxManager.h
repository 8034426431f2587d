#pragma once
#include "platform/audio/AudioClip.h"
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class AudioDevice;
class PreferenceStore;

// Plays the game's six sound effects while sound is switched on; the switch is stored under
// "sndsts". One per game (Instance()), on the play scene, which sets its clips and buttons.
class SfxManager : public Component {
public:
    SfxManager(AudioDevice& audio, PreferenceStore& store);
    ~SfxManager() override;

    static SfxManager* Instance();

    void SetSound(bool status);
    void PlaySound(const AudioClip& clip);
    void PlayButtonSfx() { PlaySound(buttonSfx); }
    void PlayCoinSfx() { PlaySound(coinSfx); }
    void PlaySpinnerStartSfx() { PlaySound(spinnerStartSfx); }
    void PlaySpinnerTickSfx() { PlaySound(spinnerTickSfx); }
    void PlaySpinnerEndSfx() { PlaySound(spinnerEndSfx); }
    void PlayProfitSfx(float duration);
    // Plays the clip once for at most `duration` seconds on a temporary object of its own.
    Routine PlaySoundForTime(AudioClip clip, float duration);

    void Start() override;

    bool isOn = true;
    SceneObject* soundOnBtn = nullptr;  // the settings' on button; exactly one of the two is shown
    SceneObject* soundOffBtn = nullptr;
    std::string PREF_SOUND = "sndsts";
    AudioClip buttonSfx, coinSfx, profitSfx, spinnerStartSfx, spinnerTickSfx, spinnerEndSfx;

private:
    AudioDevice& audio;
    PreferenceStore& store;
};

// Plays the background music while music is switched on (stored under "mscsts"); pausing keeps
// its place. One per game (Instance()), on the play scene.
class BgmManager : public Component {
public:
    BgmManager(AudioDevice& audio, PreferenceStore& store);
    ~BgmManager() override;

    static BgmManager* Instance();

    void SetMusic(bool status);
    void Start() override;

    bool isOn = true;
    SceneObject* musicOnBtn = nullptr;
    SceneObject* musicOffBtn = nullptr;
    std::string PREF_MUSIC = "mscsts";
    AudioClip music;
    float volume = 0.35f; // the music sits under the effects

private:
    AudioDevice& audio;
    PreferenceStore& store;
    bool started = false; // the music has been started once (later it resumes)
};

} // namespace lumo
