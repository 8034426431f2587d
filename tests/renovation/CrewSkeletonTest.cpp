#include "support/SkeletonFileTest.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

namespace lumo {
namespace {

const std::filesystem::path kDataDir = LUMO_TEST_DATA_DIR;
const std::vector<std::string> kSkins = {"red", "white"};
const std::vector<std::string> kAnimations = {"atas", "bawah"};

// How high a posed crew member reaches and where its boots are, in skeleton units (y up).
struct Extent {
    float feet = std::numeric_limits<float>::infinity();   // the lowest corner of either boot
    float top = -std::numeric_limits<float>::infinity();   // the highest corner of anything but the tool
    float tool = -std::numeric_limits<float>::infinity();  // the highest corner of the tool in hand
    float head = std::numeric_limits<float>::infinity();   // the lowest corner of the head
};

class CrewSkeletonTest : public test::SkeletonFileTest {
protected:
    void SetUp() override { LoadSkeleton("renovation-crew.json"); }

    // Plays `animation` once, the way the crew controller does, and measures every frame.
    template <typename Frame>
    void PlayOnce(const std::string& skin, const std::string& animation, Frame frame) const {
        Play(skin, animation, false, data->FindAnimation(animation)->Duration(),
             [&](const Skeleton& skeleton, float t) { frame(Measure(skeleton), t); });
    }

    Extent Measure(const Skeleton& skeleton) const {
        const int shadow = data->FindSlot("shadow");
        const int tool = data->FindSlot("tool");
        const int head = data->FindSlot("head");
        const int footBack = data->FindSlot("foot-back");
        const int footFront = data->FindSlot("foot-front");
        Extent extent;
        for (const DrawItem& item : skeleton.DrawList()) {
            if (item.slot == shadow) continue;
            for (const Vector2& corner : item.corners) {
                if (item.slot == tool) {
                    extent.tool = std::max(extent.tool, corner.y);
                    continue;
                }
                extent.top = std::max(extent.top, corner.y);
                if (item.slot == head) extent.head = std::min(extent.head, corner.y);
                if (item.slot == footBack || item.slot == footFront) extent.feet = std::min(extent.feet, corner.y);
            }
        }
        return extent;
    }

    // The colour the named slot is drawn in, in `skin`'s setup pose (slot colour times the tint).
    Color DrawnColour(const std::string& skin, const std::string& slot) const {
        const int index = data->FindSlot(slot);
        for (const DrawItem& item : Pose(skin, "", 0.0f).DrawList()) {
            if (item.slot == index) return item.color;
        }
        ADD_FAILURE() << skin << " draws nothing in " << slot;
        return {};
    }

};

TEST_F(CrewSkeletonTest, LoadsWithoutWarningsWithBothTeamsAndBothWorkMotions) {
    EXPECT_TRUE(loadLog.empty()) << loadLog.front();
    for (const std::string& skin : kSkins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const std::string& name : kAnimations) {
        const Animation* animation = data->FindAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        // The controller plays each once and waits a second between them: about 1.2 s of work each.
        EXPECT_NEAR(animation->Duration(), 1.2f, 0.15f) << name;
    }
}

TEST_F(CrewSkeletonTest, EveryPictureOfEverySkinIsOnDisk) {
    for (const SkinData& skin : data->Skins()) {
        for (const std::vector<AttachmentData>& slot : skin.slots) {
            for (const AttachmentData& attachment : slot) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kDataDir / attachment.image))
                    << skin.name << ": " << attachment.image;
            }
        }
    }
}

// A team look that forgets a part falls back to the default skin, which holds only the face, the
// boots, the belt and the tools: the hat or the overalls would silently vanish.
TEST_F(CrewSkeletonTest, EachTeamWearsItsColoursOnHatAndOveralls) {
    struct Case {
        std::string skin;
        Color team;
    };
    const std::vector<Case> cases = {
        {"red", {254.0f / 255.0f, 72.0f / 255.0f, 61.0f / 255.0f, 1.0f}},
        {"white", {255.0f / 255.0f, 253.0f / 255.0f, 250.0f / 255.0f, 1.0f}},
    };
    for (const Case& c : cases) {
        for (const std::string slot : {"hat", "overalls", "thigh-front", "shin-front"}) {
            const Color drawn = DrawnColour(c.skin, slot);
            EXPECT_NEAR(drawn.r, c.team.r, 0.01f) << c.skin << " " << slot;
            EXPECT_NEAR(drawn.g, c.team.g, 0.01f) << c.skin << " " << slot;
            EXPECT_NEAR(drawn.b, c.team.b, 0.01f) << c.skin << " " << slot;
        }
        for (const std::string slot : {"head", "shirt", "arm-front", "hand-front", "foot-front", "eyes"}) {
            EXPECT_NE(Pose(c.skin, "", 0.0f).VisibleAttachment(data->FindSlot(slot)), nullptr) << c.skin << " lacks " << slot;
        }
    }
}

TEST_F(CrewSkeletonTest, StandsOnTheFloorAboutAHundredAndTenUnitsTall) {
    for (const std::string& skin : kSkins) {
        const Extent setup = Measure(Pose(skin, "", 0.0f));
        EXPECT_NEAR(setup.feet, 0.0f, 0.25f) << skin;
        EXPECT_GE(setup.top, 100.0f) << skin;
        EXPECT_LE(setup.top, 118.0f) << skin;
        // Working high or crouching low, the boots stay on the planks: never under them, never off them.
        for (const std::string& name : kAnimations) {
            PlayOnce(skin, name, [&](const Extent& extent, float t) {
                EXPECT_GE(extent.feet, -1.0f) << skin << " " << name << " at " << t;
                EXPECT_LE(extent.feet, 1.5f) << skin << " " << name << " at " << t;
            });
        }
    }
}

TEST_F(CrewSkeletonTest, AtasHammersAboveTheHatAndBawahWorksBentLow) {
    const Extent setup = Measure(Pose("red", "", 0.0f));
    float highestTool = -std::numeric_limits<float>::infinity();
    PlayOnce("red", "atas", [&](const Extent& extent, float) { highestTool = std::max(highestTool, extent.tool); });
    EXPECT_GT(highestTool, setup.top) << "the hammer never rises over the hat";

    float lowestHead = std::numeric_limits<float>::infinity();
    float highestToolLow = -std::numeric_limits<float>::infinity();
    PlayOnce("red", "bawah", [&](const Extent& extent, float) {
        lowestHead = std::min(lowestHead, extent.head);
        highestToolLow = std::max(highestToolLow, extent.tool);
    });
    EXPECT_LT(lowestHead, setup.head - 8.0f) << "the crew member does not bend down";
    EXPECT_LT(highestToolLow, setup.head) << "the saw is not worked low";
}

TEST_F(CrewSkeletonTest, EachMotionHoldsItsToolAndEndsInThePoseItStarts) {
    struct Case {
        std::string animation;
        std::string tool;
    };
    const int toolSlot = data->FindSlot("tool");
    for (const Case& c : std::vector<Case>{{"atas", "hammer"}, {"bawah", "saw"}}) {
        const float end = data->FindAnimation(c.animation)->Duration();
        const Skeleton first = Pose("white", c.animation, 0.0f);
        const Skeleton last = Pose("white", c.animation, end);
        EXPECT_EQ(first.Slot(toolSlot).attachment, data->FindAttachmentName(c.tool)) << c.animation;
        // The controller plays the motion again after a pause: its last pose must be its first.
        for (int bone = 0; bone < first.BoneCount(); ++bone) {
            for (const Vector2 along : {Vector2{0.0f, 0.0f}, Vector2{10.0f, 0.0f}}) {
                const Vector2 a = first.BoneWorld(bone).TransformPoint(along);
                const Vector2 b = last.BoneWorld(bone).TransformPoint(along);
                EXPECT_NEAR(a.x, b.x, 0.01f) << c.animation << " " << data->Bones()[static_cast<size_t>(bone)].name;
                EXPECT_NEAR(a.y, b.y, 0.01f) << c.animation << " " << data->Bones()[static_cast<size_t>(bone)].name;
            }
        }
    }
}

} // namespace
} // namespace lumo
