// The guide's skeleton file: it reads cleanly, has the six animations the guide's controller plays,
// every picture is on disk, each animation loops back to its first pose, and each one shows what
// its name says (the blink, the open mouth, the raised hand).
#include "support/SkeletonFileTest.h"
#include "platform/Math.h"
#include "platform/skeleton/Animation.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <vector>

namespace lumo {
namespace {

const std::filesystem::path kDataDir = LUMO_TEST_DATA_DIR;

// What an animation must show at some moment of its play, and what it must never show.
struct Look {
    std::string animation;
    bool blinks;   // the eyes close at some moment
    bool talks;    // the mouth opens at some moment
    bool handUp;   // the waving hand is shown (raised over the shoulders) throughout
};

const std::vector<Look> kLooks = {
    {"idle-biasa", false, false, false},  {"idle-kedip", true, false, false},  {"idle-mangap", false, true, false},
    {"tangan-biasa", false, false, true}, {"tangan-kedip", true, false, true}, {"tangan-mangap", false, true, true},
};

class GuideSkeletonTest : public test::SkeletonFileTest {
protected:
    void SetUp() override { LoadSkeleton("guide.json"); }

    // The attachment name the slot shows in `skeleton`, or "" when it shows nothing.
    std::string Showing(const Skeleton& skeleton, const std::string& slot) const {
        for (const DrawItem& item : skeleton.DrawList()) {
            if (item.slot != data->FindSlot(slot)) continue;
            const std::string image(item.image);
            return std::filesystem::path(image).stem().string();
        }
        return "";
    }

    // The lowest corner of the slot's picture, in skeleton units (y up).
    float Bottom(const Skeleton& skeleton, const std::string& slot) const {
        float bottom = std::numeric_limits<float>::infinity();
        for (const DrawItem& item : skeleton.DrawList()) {
            if (item.slot != data->FindSlot(slot)) continue;
            for (const Vector2& corner : item.corners) bottom = std::min(bottom, corner.y);
        }
        return bottom;
    }

    float Top(const Skeleton& skeleton, const std::string& slot) const {
        float top = -std::numeric_limits<float>::infinity();
        for (const DrawItem& item : skeleton.DrawList()) {
            if (item.slot != data->FindSlot(slot)) continue;
            for (const Vector2& corner : item.corners) top = std::max(top, corner.y);
        }
        return top;
    }
};

TEST_F(GuideSkeletonTest, ReadsCleanlyWithTheSixAnimationsEachShortEnoughToFollowALine) {
    EXPECT_TRUE(loadLog.empty()) << loadLog.front();
    for (const Look& look : kLooks) {
        const Animation* animation = data->FindAnimation(look.animation);
        ASSERT_NE(animation, nullptr) << look.animation;
        EXPECT_GE(animation->Duration(), 0.6f) << look.animation;
        EXPECT_LE(animation->Duration(), 1.5f) << look.animation;
    }
}

TEST_F(GuideSkeletonTest, EveryPictureIsOnDiskUnderTheTutorialsArt) {
    ASSERT_FALSE(data->Skins().empty());
    for (const SkinData& skin : data->Skins()) {
        for (const std::vector<AttachmentData>& slot : skin.slots) {
            for (const AttachmentData& attachment : slot) {
                EXPECT_TRUE(std::filesystem::is_regular_file(kDataDir / attachment.image))
                    << skin.name << ": " << attachment.image;
                EXPECT_EQ(attachment.image.rfind("art/tutorial/guide/", 0), 0u) << attachment.image;
            }
        }
    }
}

// The controller plays the plain idle with looping on and the others back to back: a jump between
// an animation's last pose and the first one of the next shows as a twitch of the figure.
TEST_F(GuideSkeletonTest, EachAnimationEndsInThePoseItStartsAndAllStartFromTheSamePose) {
    const Skeleton reference = Pose("default", "idle-biasa", 0.0f);
    for (const Look& look : kLooks) {
        const float end = data->FindAnimation(look.animation)->Duration();
        const Skeleton first = Pose("default", look.animation, 0.0f);
        const Skeleton last = Pose("default", look.animation, end);
        for (int bone = 0; bone < first.BoneCount(); ++bone) {
            const std::string& name = data->Bones()[static_cast<size_t>(bone)].name;
            for (const Vector2 along : {Vector2{0.0f, 0.0f}, Vector2{10.0f, 0.0f}}) {
                const Vector2 a = first.BoneWorld(bone).TransformPoint(along);
                const Vector2 b = last.BoneWorld(bone).TransformPoint(along);
                EXPECT_NEAR(a.x, b.x, 0.01f) << look.animation << " " << name;
                EXPECT_NEAR(a.y, b.y, 0.01f) << look.animation << " " << name;
                // The body and head stand the same at every animation's start, raised hand or not.
                if (name == "torso" || name == "head") {
                    const Vector2 r = reference.BoneWorld(bone).TransformPoint(along);
                    EXPECT_NEAR(a.x, r.x, 0.01f) << look.animation << " " << name;
                    EXPECT_NEAR(a.y, r.y, 0.01f) << look.animation << " " << name;
                }
            }
        }
        for (const std::string slot : {"eyes", "mouth", "hand"}) {
            EXPECT_EQ(Showing(first, slot), Showing(last, slot)) << look.animation << " " << slot;
        }
    }
}

TEST_F(GuideSkeletonTest, EachAnimationShowsTheBlinkTheOpenMouthAndTheRaisedHandItsNameSays) {
    for (const Look& look : kLooks) {
        SCOPED_TRACE(look.animation);
        std::set<std::string> eyes, mouths;
        bool handAlways = true, handNever = true;
        float lowestHand = std::numeric_limits<float>::infinity();
        float shoulders = 0.0f;
        Play("default", look.animation, false, data->FindAnimation(look.animation)->Duration(),
             [&](const Skeleton& skeleton, float) {
                 eyes.insert(Showing(skeleton, "eyes"));
                 mouths.insert(Showing(skeleton, "mouth"));
                 const bool hand = !Showing(skeleton, "hand").empty();
                 handAlways = handAlways && hand;
                 handNever = handNever && !hand;
                 if (hand) lowestHand = std::min(lowestHand, Bottom(skeleton, "hand"));
                 shoulders = Top(skeleton, "body");
             });
        EXPECT_EQ(eyes.count("eyes-closed") == 1, look.blinks);
        EXPECT_TRUE(eyes.count("eyes") == 1) << "the eyes are open most of the time";
        EXPECT_EQ(mouths.count("mouth-open") == 1, look.talks);
        EXPECT_TRUE(mouths.count("mouth") == 1);
        if (look.handUp) {
            EXPECT_TRUE(handAlways);
            EXPECT_GT(lowestHand, shoulders) << "the waving hand is held up over the shoulders";
        } else {
            EXPECT_TRUE(handNever) << "the hand shows only in the hand-raised animations";
        }
    }
}

// The blink is a quick close and open, as the other figures do it, not a nap.
TEST_F(GuideSkeletonTest, TheBlinkClosesTheEyesForAboutAnEighthOfASecond) {
    for (const std::string animation : {"idle-kedip", "tangan-kedip"}) {
        int closedFrames = 0;
        Play("default", animation, false, data->FindAnimation(animation)->Duration(), [&](const Skeleton& skeleton, float) {
            if (Showing(skeleton, "eyes") == "eyes-closed") ++closedFrames;
        });
        EXPECT_NEAR(static_cast<float>(closedFrames) * kFrame, 0.12f, 2.0f * kFrame) << animation;
    }
}

} // namespace
} // namespace lumo
