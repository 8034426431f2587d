#pragma once
// A test over one authored skeleton file of data/skeletons: reads it, keeping what the reader
// logged, and poses and plays it frame by frame the way a figure does. Shared by the tests of the
// studio figures and of the renovation crews.
#include "platform/Log.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace lumo::test {

class SkeletonFileTest : public ::testing::Test {
public:
    static constexpr float kFrame = 1.0f / 60.0f; // a frame at 60 frames a second

protected:
    // Reads data/skeletons/<file>; the test stops at once when it cannot be read.
    void LoadSkeleton(const std::string& file) {
        std::string error;
        {
            LogCapture log;
            data = SkeletonData::LoadFile(std::filesystem::path(LUMO_TEST_DATA_DIR) / "skeletons" / file, &error);
            loadLog = log.lines;
        }
        ASSERT_NE(data, nullptr) << error;
    }

    // The figure in `skin` as `animation` stands at `time`; an empty animation leaves the setup pose.
    Skeleton Pose(const std::string& skin, const std::string& animation, float time) const {
        Skeleton skeleton(data);
        skeleton.SetSkin(skin);
        if (!animation.empty()) data->FindAnimation(animation)->Apply(skeleton, time);
        skeleton.UpdateWorldTransforms();
        return skeleton;
    }

    // Plays `animation` (looping or once) for `seconds` and calls `frame(skeleton, t)` after
    // posing each frame.
    template <typename Frame>
    void Play(const std::string& skin, const std::string& animation, bool loop, float seconds, Frame frame) const {
        Skeleton skeleton(data);
        AnimationState state(data);
        ASSERT_TRUE(skeleton.SetSkin(skin));
        state.SetAnimation(0, animation, loop);
        for (float t = 0.0f; t <= seconds; t += kFrame) {
            state.Apply(skeleton);
            skeleton.UpdateWorldTransforms();
            frame(static_cast<const Skeleton&>(skeleton), t);
            state.Update(kFrame);
        }
    }

    std::shared_ptr<const SkeletonData> data;
    std::vector<std::string> loadLog; // what the reader logged
};

} // namespace lumo::test
