#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

class AnimationState;
class SkeletonFigure;

// One of the two work crews of the renovation scene: plays its "top" and its "bottom" animation
// in turn, a second apart, for as long as the scene shows. On the crew's figure object.
class RenovCrewController : public Component {
public:
    void Awake() override;

    // Stop every routine of this crew, then start the top-first (or bottom-first) sequence.
    void StartAtasSequences();
    void StartBawahSequences();

    std::string atas;            // the "top" animation
    std::string bawah;           // the "bottom" animation
    int32_t defaultTrack = 0;    // track the animations play on
    int32_t IDLE_POSE = 0;       // kept for the authored scene; not used
    int32_t HAND_POSE = 1;       // kept for the authored scene; not used

private:
    // For ever: `first` once, 1 s, `second` once, 1 s.
    void StartSequence(std::string first, std::string second);
    // The routine StartSequence starts: waits for the animation state, then loops.
    Routine Sequence(std::string first, std::string second);
    // Plays `name` once on defaultTrack and waits until it has completed.
    Routine PlayOnce(std::string name);
    // The figure's animation state now (it is replaced when the figure gets new data).
    AnimationState* CurrentState();
    // A crew that cannot play says so once in its life, not every time it is started.
    void WarnOnce(const std::string& line);

    SkeletonFigure* figure = nullptr;      // the skeletal figure of the same object
    AnimationState* animationState = nullptr;
    bool warned = false;                   // the crew has logged why it stays still
};

} // namespace lumo
