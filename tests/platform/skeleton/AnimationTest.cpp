#include "platform/skeleton/Animation.h"

#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonTestData.h"

#include <gtest/gtest.h>

#include <vector>

namespace lumo {
namespace {

using testing::kArmSkeleton;
using testing::ParseOrFail;

class AnimationTest : public ::testing::Test {
protected:
    std::shared_ptr<const SkeletonData> data = ParseOrFail(kArmSkeleton);
    Skeleton skeleton{data};
    int arm = data->FindBone("arm");
    int hand = data->FindBone("hand");
    int hat = data->FindSlot("hat");

    // Samples from the setup pose, as AnimationState does every frame.
    void Pose(const char* animation, float time) {
        skeleton.SetToSetupPose();
        data->FindAnimation(animation)->Apply(skeleton, time);
    }
};

struct RotateSample {
    float time;
    float rotation; // the arm's setup 90 degrees plus the keyed value
};

TEST_F(AnimationTest, RotationFollowsLinearSteppedAndBezierKeys) {
    // Keys: 0 at 0 (linear), 90 at 1 (stepped), 45 at 2 (the "ease" curve), 0 at 3.
    const std::vector<RotateSample> samples = {
        {0.0f, 90.0f},
        {0.25f, 112.5f},
        {0.5f, 135.0f},                       // halfway along the linear segment
        {1.0f, 180.0f},
        {1.5f, 180.0f},                       // stepped: holds 90
        {1.999f, 180.0f},
        {2.0f, 135.0f},                       // the next key takes over at its time
        {2.5f, 90.0f + 45.0f * (1.0f - 0.8024034f)}, // ease at half the segment is 0.8024 of the way
        {3.0f, 90.0f},
        {7.0f, 90.0f},                        // past the end: the last key
        {-1.0f, 90.0f},
    };
    for (const RotateSample& s : samples) {
        Pose("swing", s.time);
        EXPECT_NEAR(skeleton.Bone(arm).rotation, s.rotation, 1e-3f) << "at " << s.time;
    }
}

TEST_F(AnimationTest, TranslateAddsToAndScaleMultipliesTheSetupValues) {
    Pose("swing", 0.5f);
    // Translate keys (0,0) -> (10,-4) over 2 s on top of the setup (10, 0).
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 12.5f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).y, -1.0f);
    // Scale keys (1,1) -> (3,0.5) times the setup (2, 1).
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).scaleX, 3.0f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).scaleY, 0.875f);
    // Not keyed: left as it was.
    EXPECT_FLOAT_EQ(skeleton.Bone(hand).x, 5.0f);
}

TEST_F(AnimationTest, BeforeTheFirstKeyTheFirstValueHolds) {
    // "late" keys the hand at 1 s (30) and 2 s (60).
    Pose("late", 0.5f);
    EXPECT_FLOAT_EQ(skeleton.Bone(hand).rotation, 30.0f);
    Pose("late", 1.5f);
    EXPECT_FLOAT_EQ(skeleton.Bone(hand).rotation, 45.0f);
}

TEST_F(AnimationTest, AttachmentKeysStepAndNullHidesTheSlot) {
    ASSERT_TRUE(skeleton.SetSkin("red"));
    const int cap = data->FindAttachmentName("cap");
    const std::vector<std::pair<float, int>> samples = {{0.0f, cap}, {0.99f, cap}, {1.0f, -1}, {1.99f, -1}, {2.0f, cap}};
    for (const auto& [time, shown] : samples) {
        Pose("cap-blink", time);
        EXPECT_EQ(skeleton.Slot(hat).attachment, shown) << "at " << time;
    }
    Pose("cap-blink", 1.5f);
    for (const DrawItem& item : skeleton.DrawList()) EXPECT_NE(item.slot, hat);
}

TEST_F(AnimationTest, ColourKeysBlendEveryChannel) {
    // Black opaque at 0 -> white transparent at 2; the slot's setup colour is replaced, not tinted.
    Pose("cap-blink", 0.5f);
    const Color c = skeleton.Slot(data->FindSlot("hand")).color;
    EXPECT_FLOAT_EQ(c.r, 0.25f);
    EXPECT_FLOAT_EQ(c.g, 0.25f);
    EXPECT_FLOAT_EQ(c.b, 0.25f);
    EXPECT_FLOAT_EQ(c.a, 0.75f);
}

TEST_F(AnimationTest, AlphaBlendsOverTheCurrentPose) {
    skeleton.SetToSetupPose();
    // Halfway between the setup 90 and the keyed 90 + 45 (at t = 0.5).
    data->FindAnimation("swing")->Apply(skeleton, 0.5f, 0.5f);
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).rotation, 112.5f);
    // Attachments switch only at half weight or more.
    skeleton.SetToSetupPose();
    data->FindAnimation("cap-blink")->Apply(skeleton, 0.0f, 0.49f);
    EXPECT_EQ(skeleton.Slot(hat).attachment, -1);
    data->FindAnimation("cap-blink")->Apply(skeleton, 0.0f, 0.5f);
    EXPECT_EQ(skeleton.Slot(hat).attachment, data->FindAttachmentName("cap"));
}

TEST_F(AnimationTest, KeysReportsWhatTheAnimationDrives) {
    const Animation& swing = *data->FindAnimation("swing");
    EXPECT_TRUE(swing.Keys(TimelineKind::Rotate, arm));
    EXPECT_TRUE(swing.Keys(TimelineKind::Scale, arm));
    EXPECT_FALSE(swing.Keys(TimelineKind::Rotate, hand));
    const Animation& blink = *data->FindAnimation("cap-blink");
    EXPECT_TRUE(blink.Keys(TimelineKind::Attachment, hat));
    EXPECT_FALSE(blink.Keys(TimelineKind::Color, hat));
}

TEST_F(AnimationTest, AnimationOfAnotherFileLeavesTheSkeletonAlone) {
    const auto other = ParseOrFail(R"({"bones": [{"name": "a"}, {"name": "b"}, {"name": "c"}, {"name": "d"}],
      "animations": {"far": {"bones": {"d": {"rotate": [{"time": 0, "value": 40}]}}}}})");
    skeleton.SetToSetupPose();
    other->FindAnimation("far")->Apply(skeleton, 0.0f);
    for (int i = 0; i < skeleton.BoneCount(); ++i) {
        EXPECT_FLOAT_EQ(skeleton.Bone(i).rotation, data->Bones()[static_cast<size_t>(i)].rotation);
    }
}

} // namespace
} // namespace lumo
