#pragma once
#include "platform/audio/AudioClip.h"

namespace lumo {

// The game's sounds, synthesised at start-up (no recorded audio ships): short, bright effects
// mixed to sit under the music, and an upbeat 16-bar loop. Made once by the audio services.
struct GameClips {
    AudioClip button;        // a soft click
    AudioClip coin;          // two quick rising blips
    AudioClip profit;        // a cash-register arpeggio with a bell tail
    AudioClip spinnerStart;  // a rising whoosh
    AudioClip spinnerTick;   // a wooden tick
    AudioClip spinnerEnd;    // a ding with a short shimmer
    AudioClip music;         // 110 bpm, 16 bars, loops seamlessly

    static GameClips Make();
    // Starts making the shared clips on a worker thread (once); Shared() waits for them.
    static void PrepareInBackground();
    // Made on first use (or by PrepareInBackground) and kept for the run.
    static const GameClips& Shared();
};

} // namespace lumo
