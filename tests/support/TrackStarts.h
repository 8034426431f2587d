#pragma once
// What the tests of the figures' controllers read off a figure: the animations it was told to
// start, each new entry of its first tracks noted with the time it first showed. Also a skeleton
// made from a test's own text.
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace lumo::testing {

// One animation a controller started: which, when, on which track and whether it loops.
struct Played {
    std::string name;
    double at = 0.0;
    int track = 0;
    bool loop = false;
};

// The starts seen so far; `Note` is called once a frame with the figure's state (null before it
// has one) and the test's clock.
class TrackStarts {
public:
    static constexpr int kTracks = 4;

    void Note(const AnimationState* state, double clock) {
        if (state == nullptr) return;
        for (int track = 0; track < kTracks; ++track) {
            const std::shared_ptr<TrackEntry> entry = state->Current(track);
            std::shared_ptr<TrackEntry>& last = seen[static_cast<size_t>(track)];
            if (entry == nullptr || entry == last) continue;
            last = entry;
            played.push_back({entry->AnimationName(), clock, track, entry->Loop()});
        }
    }
    // Forgets what was seen, so the entries playing now count as new starts.
    void Forget() {
        for (auto& entry : seen) entry.reset();
    }

    std::vector<Played> played;

private:
    std::array<std::shared_ptr<TrackEntry>, kTracks> seen; // the entry each track played last
};

// A skeleton read from `json`; text the reader refuses fails the test with its reason.
inline std::shared_ptr<const SkeletonData> ParseSkeletonText(const std::string& json) {
    std::string error;
    std::shared_ptr<const SkeletonData> data = SkeletonData::Parse(json, &error);
    EXPECT_NE(data, nullptr) << error;
    return data;
}

} // namespace lumo::testing
