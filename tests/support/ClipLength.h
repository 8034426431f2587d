#pragma once
// How long a clip started as a one-shot sounds: the frames run until the headless device is told
// to stop the source the clip was started on. Shared by the showers' tests and the drone's.
#include "platform/audio/HeadlessAudio.h"

#include <algorithm>
#include <string>
#include <vector>

namespace lumo::test {

// Seconds from now until `clip`'s source is stopped, running `frame` (one step of `frameSeconds`)
// meanwhile; -1 when the clip never started or was not stopped within `limit` seconds.
template <typename Frame>
double ClipLength(const HeadlessAudio& audio, const std::string& clip, double frameSeconds, Frame&& frame, double limit = 4.0) {
    const std::vector<AudioCall> plays = audio.CallsOf("play");
    const auto play = std::find_if(plays.begin(), plays.end(), [&clip](const AudioCall& c) { return c.clip == clip; });
    if (play == plays.end()) return -1.0;
    for (double t = 0.0; t < limit; t += frameSeconds) {
        for (const AudioCall& stop : audio.CallsOf("stop")) {
            if (stop.source == play->source) return t;
        }
        frame();
    }
    return -1.0;
}

} // namespace lumo::test
