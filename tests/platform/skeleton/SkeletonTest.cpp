/*
 * Checks a skeleton posed from a small three-bone fixture against numbers worked out by hand:
 * world transforms, draw list, tints, skins and the setup pose. Each test gets a new fixture
 * object with its own skeleton, so it may change bones, slots or skin without touching the next
 * test. After bones or flips change, UpdateWorldTransforms has to run before world transforms or
 * corners are read, while slot and skin changes show in the next DrawList. The last test leaves
 * the fixture and builds a skeleton on null data.
 */
#include "platform/skeleton/Skeleton.h"

#include "platform/Log.h"
#include "platform/skeleton/SkeletonTestData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace lumo {
namespace {

using testing::kArmSkeleton;
using testing::ParseOrFail;

void ExpectNear(Vector2 actual, Vector2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

void ExpectAffine(const Affine2& actual, const Affine2& expected, const std::string& what) {
    // Flattened row by row so that a failure names one number: elements 0 to 2 are the x row with
    // its translation last, 3 to 5 the y row.
    const float a[6] = {actual.m00, actual.m01, actual.m02, actual.m10, actual.m11, actual.m12};
    const float e[6] = {expected.m00, expected.m01, expected.m02, expected.m10, expected.m11, expected.m12};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(a[i], e[i], 1e-4f) << what << " element " << i;
}

std::vector<std::string> Images(const std::vector<DrawItem>& items) {
    std::vector<std::string> images;
    for (const DrawItem& item : items) images.emplace_back(item.image);
    return images;
}

class SkeletonTest : public ::testing::Test {
protected:
    // Members are initialised from top to bottom, so the data must stay above the skeleton and the
    // bone indices that read it.
    std::shared_ptr<const SkeletonData> data = ParseOrFail(kArmSkeleton);
    Skeleton skeleton{data};
    int arm = data->FindBone("arm");
    int hand = data->FindBone("hand");
};

struct FlipCase {
    bool flipX;
    bool flipY;
    Affine2 arm;  // worked out by hand from T(10,0) R(90) S(2,1), mirrored at the origin
    Affine2 hand; // arm * T(5,0)
};

TEST_F(SkeletonTest, WorldTransformsComposeParentRotationScaleAndFlip) {
    // Flipping x negates the top row (0 -1 10 becomes 0 1 -10) and flipping y the bottom row. The
    // hand differs from the arm only in its origin: 5 units along the arm's x axis (0, 2) add 10
    // to y.
    const std::vector<FlipCase> cases = {
        {false, false, {0, -1, 10, 2, 0, 0}, {0, -1, 10, 2, 0, 10}},
        {true, false, {0, 1, -10, 2, 0, 0}, {0, 1, -10, 2, 0, 10}},
        {false, true, {0, -1, 10, -2, 0, 0}, {0, -1, 10, -2, 0, -10}},
        {true, true, {0, 1, -10, -2, 0, 0}, {0, 1, -10, -2, 0, -10}},
    };
    for (const FlipCase& c : cases) {
        // One skeleton serves all four cases, so both flips are set on each pass; a flip left over
        // from the case before would spoil the next.
        skeleton.SetFlipX(c.flipX);
        skeleton.SetFlipY(c.flipY);
        skeleton.UpdateWorldTransforms();
        const std::string what = std::string("flipX ") + (c.flipX ? "on" : "off") + ", flipY " + (c.flipY ? "on" : "off");
        ExpectAffine(skeleton.BoneWorld(arm), c.arm, what + ", arm");
        ExpectAffine(skeleton.BoneWorld(hand), c.hand, what + ", hand");
        // One mirror turns the determinant negative and two cancel out: the unflipped hand has 0 *
        // 0 - (-1 * 2) = 2, a single flip gives -2.
        EXPECT_EQ(skeleton.BoneWorld(hand).Determinant() < 0.0f, c.flipX != c.flipY) << what;
    }
}

TEST_F(SkeletonTest, PosedBonesMoveTheirChildren) {
    // Arm turned to 180 degrees and squashed along y: the hand's origin swings to (10 - 2*5, 0).
    skeleton.Bone(arm).rotation = 180.0f;
    skeleton.Bone(arm).scaleY = 3.0f;
    skeleton.Bone(hand).y = 1.0f; // along the arm's y axis, which now points down, 3 units per unit
    skeleton.UpdateWorldTransforms();
    ExpectNear(skeleton.BoneWorld(hand).Translation(), {0.0f, -3.0f}, "hand origin");
    // A direction takes no translation, so this reads the x axis inherited from the arm alone:
    // length 2, pointing left.
    ExpectNear(skeleton.BoneWorld(hand).TransformVector({1.0f, 0.0f}), {-2.0f, 0.0f}, "hand x axis");
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransforms();
    ExpectNear(skeleton.BoneWorld(hand).Translation(), {10.0f, 10.0f}, "back at setup");
}

TEST_F(SkeletonTest, DrawListFollowsSlotOrderAndSkipsHiddenSlots) {
    std::vector<DrawItem> items = skeleton.DrawList();
    EXPECT_EQ(Images(items), (std::vector<std::string>{"art/test/plate.svg", "art/test/fist.svg"}));
    ASSERT_EQ(items.size(), 2u);
    EXPECT_EQ(items[0].slot, 0);
    EXPECT_EQ(items[1].slot, 1);
    ASSERT_TRUE(skeleton.SetSkin("red"));
    ASSERT_TRUE(skeleton.SetAttachment("hat", "cap"));
    // An empty name clears the slot and counts as success, unlike an unknown name.
    ASSERT_TRUE(skeleton.SetAttachment("back", ""));
    items = skeleton.DrawList();
    EXPECT_EQ(Images(items), (std::vector<std::string>{"art/test/red-fist.svg", "art/test/cap.svg"}));
    // The slot number is the index in the data, not the place in the list: with slot 0 hidden, the
    // second item comes from slot 2.
    EXPECT_EQ(items[1].slot, 2);
}

TEST_F(SkeletonTest, DrawItemCarriesTheAttachmentQuadInSkeletonSpace) {
    // No update comes first, so a newly built skeleton must already hold the world transforms of
    // its setup pose.
    const std::vector<DrawItem> items = skeleton.DrawList();
    ASSERT_EQ(items.size(), 2u);
    const DrawItem& fist = items[1];
    // hand world [0 -1 10; 2 0 10] after the attachment's offset (1, 2).
    ExpectAffine(fist.transform, {0, -1, 8, 2, 0, 12}, "fist transform");
    EXPECT_FLOAT_EQ(fist.width, 4.0f);
    EXPECT_FLOAT_EQ(fist.height, 6.0f);
    // Corners (-2,3) (2,3) (2,-3) (-2,-3) of the picture, through that transform.
    ExpectNear(fist.corners[0], {5.0f, 8.0f}, "top-left");
    // Corner (2, 3) gives x = 8 - 3 = 5 and y = 2 * 2 + 12 = 16: after the quarter turn the
    // doubled width runs along y and the height along x.
    ExpectNear(fist.corners[1], {5.0f, 16.0f}, "top-right");
    ExpectNear(fist.corners[2], {11.0f, 16.0f}, "bottom-right");
    ExpectNear(fist.corners[3], {11.0f, 8.0f}, "bottom-left");
    skeleton.SetFlipX(true);
    skeleton.UpdateWorldTransforms();
    const DrawItem mirrored = skeleton.DrawList()[1];
    // Corners keep the picture's own order after a mirror, so index 0 is still its top-left and
    // only the sign of x changes.
    ExpectNear(mirrored.corners[0], {-5.0f, 8.0f}, "mirrored top-left");
    ExpectNear(mirrored.corners[2], {-11.0f, 16.0f}, "mirrored bottom-right");
}

TEST_F(SkeletonTest, ColourIsTheSlotColourTimesTheSkinTint) {
    EXPECT_EQ(skeleton.DrawList()[1].color, (Color{1.0f, 0.0f, 0.0f, 128.0f / 255.0f}));
    skeleton.SetSkin("red");
    const float half = 128.0f / 255.0f;
    // Alpha is multiplied like the other channels: 128/255 from the slot times 128/255 from the
    // tint is about 0.252.
    EXPECT_EQ(skeleton.DrawList()[1].color, (Color{half, 0.0f, 0.0f, half * half}));
    skeleton.Slot(1).color = {0.5f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(skeleton.DrawList()[1].color, (Color{0.5f * half, half, half, half}));
}

TEST_F(SkeletonTest, SkinsFallBackToTheDefaultSkin) {
    const int back = data->FindSlot("back");
    const int hat = data->FindSlot("hat");
    // Accepted although the current look has no cap: the slot keeps the request, and it shows as
    // soon as a skin supplies the picture.
    ASSERT_TRUE(skeleton.SetAttachment("hat", "cap"));
    // No skin chosen: only the default skin shows, and it has no cap.
    EXPECT_EQ(skeleton.SkinName(), "");
    EXPECT_EQ(skeleton.VisibleAttachment(hat), nullptr);
    ASSERT_TRUE(skeleton.SetSkin("blue"));
    EXPECT_EQ(skeleton.SkinName(), "blue");
    ASSERT_NE(skeleton.VisibleAttachment(hat), nullptr);
    EXPECT_EQ(skeleton.VisibleAttachment(hat)->image, "art/test/blue-cap.svg");
    // Blue has no plate or fist of its own: the default skin's show.
    EXPECT_EQ(skeleton.VisibleAttachment(back)->image, "art/test/plate.svg");
    EXPECT_EQ(skeleton.VisibleAttachment(data->FindSlot("hand"))->image, "art/test/fist.svg");
    ASSERT_TRUE(skeleton.SetSkin("red"));
    EXPECT_EQ(skeleton.VisibleAttachment(data->FindSlot("hand"))->image, "art/test/red-fist.svg");
    EXPECT_EQ(skeleton.VisibleAttachment(hat)->image, "art/test/cap.svg");
}

TEST_F(SkeletonTest, UnknownSkinWarnsAndKeepsTheCurrentOne) {
    ASSERT_TRUE(skeleton.SetSkin("red"));
    LogCapture log;
    EXPECT_FALSE(skeleton.SetSkin("green"));
    EXPECT_EQ(skeleton.SkinName(), "red");
    EXPECT_TRUE(log.Contains("W: Skeleton: no skin \"green\""));
    EXPECT_EQ(skeleton.DrawList()[1].image, "art/test/red-fist.svg");
}

TEST_F(SkeletonTest, BadAttachmentRequestsWarnAndChangeNothing) {
    LogCapture log;
    EXPECT_FALSE(skeleton.SetAttachment("tail", "cap"));
    EXPECT_FALSE(skeleton.SetAttachment("back", "cap")); // cap exists, but only for the hat
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(skeleton.DrawList().size(), 2u);
    EXPECT_EQ(skeleton.DrawList()[0].image, "art/test/plate.svg");
}

TEST_F(SkeletonTest, SetupPoseRestoresBonesAndSlots) {
    skeleton.Bone(arm).x = 99.0f;
    skeleton.Slot(1).color = {0.0f, 0.0f, 0.0f, 0.0f};
    skeleton.SetAttachment("hand", "");
    skeleton.SetSkin("red");
    skeleton.SetToSetupPose();
    EXPECT_FLOAT_EQ(skeleton.Bone(arm).x, 10.0f);
    EXPECT_EQ(skeleton.Slot(1).color, data->Slots()[1].color);
    // A slot holds its attachment as the index of a name, so it is compared with a lookup and not
    // with text.
    EXPECT_EQ(skeleton.Slot(1).attachment, data->FindAttachmentName("fist"));
    EXPECT_EQ(skeleton.SkinName(), "red"); // the skin is not part of the pose
}

TEST(SkeletonEdgeTest, MissingDataAndBadIndicesAreSafe) {
    // Must exist before the skeleton, because the constructor itself logs the missing data.
    LogCapture log;
    Skeleton empty(nullptr);
    EXPECT_TRUE(log.Contains("no skeleton data"));
    EXPECT_EQ(empty.BoneCount(), 0);
    EXPECT_TRUE(empty.DrawList().empty());
    // Even with no bones the call has to return something that can be written to; the write is
    // dropped from view and the bad index is logged.
    empty.Bone(3).x = 1.0f;
    EXPECT_EQ(empty.BoneWorld(-1), Affine2{});
    EXPECT_EQ(empty.VisibleAttachment(7), nullptr);
    EXPECT_TRUE(log.Contains("no bone 3"));
    EXPECT_TRUE(log.Contains("no slot 7"));
}

} // namespace
} // namespace lumo
