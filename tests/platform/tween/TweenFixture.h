#pragma once
// A manager and a few plain values to tween, shared by the tween tests. Frame lengths are powers of
// two so that the times the tests check land exactly.
#include "platform/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {

class TweenFixture : public ::testing::Test {
protected:
    TweenHandle ToX(float end, float duration) {
        return tweens.To([this] { return x; }, [this](float v) { SetX(v); }, end, duration);
    }
    TweenHandle ToY(float end, float duration) {
        return tweens.To([this] { return y; }, [this](float v) { y = v; }, end, duration);
    }
    TweenHandle FromX(float from, float duration) {
        return tweens.From([this] { return x; }, [this](float v) { SetX(v); }, from, duration);
    }
    void SetX(float v) {
        x = v;
        ++writes;
    }
    // Advances scaled and unscaled time alike, `frames` times.
    void Step(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) tweens.Update(seconds, seconds);
    }
    // A callback that writes `name` into `events`.
    std::function<void()> Note(std::string name) {
        return [this, name = std::move(name)] { events.push_back(name); };
    }

    TweenManager tweens;
    float x = 0.0f;
    float y = 0.0f;
    int writes = 0;                  // calls of x's setter
    std::vector<std::string> events; // written by Note callbacks, in order
};

} // namespace lumo
