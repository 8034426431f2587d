#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <initializer_list>
#include <string>

namespace lumo {

class AnimationState;
class SkeletonFigure;

// Animates the tutorial's guide, the presenter who speaks from the tutorial's phone: a hello wave
// or a spoken line when the tutorial says one, then an idle loop that blinks now and then until the
// next line. On the guide's figure object, beside its SkeletonFigure; the tutorial holds one per
// phone and calls it.
class GuideAnimationController : public Component {
public:
    // Takes the figure's animation state; sequences started before this wait for it.
    void Start() override;

    // Stops whatever sequence runs, then waves hello (mouth open, hand raised) and falls back to the
    // hand-raised idle loop.
    void StartHelloSequences();
    // Stops whatever sequence runs, then says one line and falls back to the plain idle loop.
    void StartSpeakSequences();
    // Start an idle loop beside whatever runs; the sequences above start them when they finish.
    void StartIdleSequences();
    void StartHandIdleSequences();

    // The animation state the sequences play on; null until taken (or while the figure has no data).
    AnimationState* animationState();

    std::string idleBiasa = "idle-biasa";     // plain idle
    std::string idleKedip = "idle-kedip";     // idle with a blink
    std::string idleMangap = "idle-mangap";   // idle with the mouth open (talking)
    std::string tanganBiasa = "tangan-biasa"; // hand raised, plain
    std::string tanganKedip = "tangan-kedip"; // hand raised, with a blink
    std::string tanganMangap = "tangan-mangap"; // hand raised, mouth open (waving hello)
    int32_t defaultTrack = 0;                 // the track every sequence plays on
    int32_t IDLE_POSE = 0;                    // kept for the authored scene; not used
    int32_t HAND_POSE = 1;                    // kept for the authored scene; not used

private:
    Routine HelloSequence(std::string wave);
    Routine SpeakSequence(std::string line);
    // For ever: plain once, blink once, then plain twice more (looping on, one cycle each).
    Routine IdleLoop(std::string plain, std::string blink);
    // Sets `name` on defaultTrack and waits until that entry has completed one play.
    Routine Play(std::string name, bool loop);
    // False (after saying why, once) when the state cannot play every name on defaultTrack: playing
    // an unknown name ends at once, so a loop would spin a warning every frame.
    bool CanPlay(std::initializer_list<const std::string*> names);
    void WarnOnce(const std::string& line);

    SkeletonFigure* figure = nullptr; // the skeletal figure of the same object, taken at Start
    bool taken = false;               // Start has looked for the figure
    bool warned = false;              // the guide has logged why it stands still
};

} // namespace lumo
