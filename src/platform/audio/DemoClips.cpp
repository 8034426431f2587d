#include "platform/audio/DemoClips.h"

#include "platform/audio/Envelope.h"
#include "platform/audio/Mixing.h"
#include "platform/audio/OnePoleFilter.h"
#include "platform/audio/Oscillator.h"

namespace lumo {

AudioClip MakeClickClip() {
    constexpr double kSeconds = 0.004;
    // Low enough to take the hiss off the noise, high enough that it still reads as a tap.
    constexpr float kCutoffHz = 3000.0f;
    constexpr float kLevel = 0.6f; // sits under music, as the interface's sounds should
    Signal click = Tone(Waveform::Noise, 0.0f, kSeconds, 7);
    LowPass(click, kCutoffHz);
    DecayEnvelope{.halfLife = 0.0008f, .attack = 0.0003f}.Apply(click);
    Scale(click, kLevel);
    return AudioClip::FromSignal("click", click);
}

} // namespace lumo
