/*
 * Checks the authored gallery-walker skeleton rather than the skeleton code: that its named parts
 * exist, that it moves plausibly and that its pictures stay drawable. The fixture reads the file
 * anew for each test. The playback tests go through Play, which poses a fresh skeleton at 60
 * frames a second and hands it to a lambda that counts or measures, so times and heights are
 * sampled in whole frames. LowestY works from the draw list, so the height checks see the placed
 * pictures and not just the bones.
 */
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include "platform/skeleton/WalkChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace lumo {
namespace {

const std::filesystem::path kDataDir = LUMO_TEST_DATA_DIR;
const std::vector<std::string> kAnimations = {"idle-biasa", "idle-kedip", "idle-mangap",
                                              "jalan-biasa", "jalan-kedip", "jalan-mangap"};
constexpr float kFrame = 1.0f / 60.0f;

class GalleryWalkerTest : public ::testing::Test {
protected:
    // A fatal failure here keeps googletest from running the test body, which is why the tests use
    // `data` without checking it again.
    void SetUp() override {
        std::string error;
        data = SkeletonData::LoadFile(kDataDir / "skeletons" / "gallery-walker.json", &error);
        ASSERT_NE(data, nullptr) << error;
    }

    // Plays `animation` looping with `skin` and calls `frame` after posing each frame for `seconds`.
    template <typename Frame>
    void Play(const std::string& skin, const std::string& animation, float seconds, Frame frame) {
        Skeleton skeleton(data);
        AnimationState state(data);
        // A fatal assertion leaves just Play, not the calling test: with an unknown skin the
        // callback never runs and the caller's counters keep their starting values.
        ASSERT_TRUE(skeleton.SetSkin(skin));
        state.SetAnimation(0, animation, true);
        // The order matters: Apply poses at the current animation time, UpdateWorldTransforms
        // brings the world transforms up to date for the callback, and Update moves the clock
        // last, so the first frame shows time 0.
        for (float t = 0.0f; t <= seconds; t += kFrame) {
            state.Apply(skeleton);
            skeleton.UpdateWorldTransforms();
            frame(skeleton, t);
            state.Update(kFrame);
        }
    }

    // The lowest corner of the slot's picture, in skeleton space.
    static float LowestY(const Skeleton& skeleton, int slot) {
        // A slot that draws nothing leaves this at infinity, so std::min with another slot's
        // height simply ignores it.
        float lowest = std::numeric_limits<float>::infinity();
        for (const DrawItem& item : skeleton.DrawList()) {
            if (item.slot != slot) continue;
            for (const Vector2& corner : item.corners) lowest = std::min(lowest, corner.y);
        }
        return lowest;
    }

    std::shared_ptr<const SkeletonData> data;
};

TEST_F(GalleryWalkerTest, HasItsSkinsAndAnimations) {
    EXPECT_NE(data->FindSkin("a"), nullptr);
    EXPECT_NE(data->FindSkin("b"), nullptr);
    EXPECT_NE(data->DefaultSkin(), nullptr);
    for (const std::string& name : kAnimations) {
        const Animation* animation = data->FindAnimation(name);
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GT(animation->Duration(), 0.0f) << name;
    }
    EXPECT_FLOAT_EQ(data->FindAnimation("jalan-biasa")->Duration(), data->FindAnimation("jalan-kedip")->Duration());
    EXPECT_FLOAT_EQ(data->FindAnimation("idle-biasa")->Duration(), data->FindAnimation("idle-mangap")->Duration());
}

TEST_F(GalleryWalkerTest, EveryAnimationPlaysInEverySkinWithoutWarningsOrMissingParts) {
    LogCapture log;
    for (const std::string skin : {"a", "b"}) {
        for (const std::string& name : kAnimations) {
            const float duration = data->FindAnimation(name)->Duration();
            // Two full durations take the playback across the loop point, so a slot left empty at
            // the wrap would show up too.
            Play(skin, name, 2.0f * duration, [&](const Skeleton& skeleton, float t) {
                // Every slot shows something in every frame: eyes and mouth swap, never vanish.
                ASSERT_EQ(skeleton.DrawList().size(), data->Slots().size()) << skin << " " << name << " at " << t;
            });
        }
    }
    // The streamed text is evaluated only when the check fails, so front() is not reached while
    // the list is empty.
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

TEST_F(GalleryWalkerTest, SkinsDressTheFigureDifferently) {
    Skeleton a(data);
    Skeleton b(data);
    a.SetSkin("a");
    b.SetSkin("b");
    const int torso = data->FindSlot("torso");
    const int leg = data->FindSlot("leg-front");
    EXPECT_NE(a.VisibleAttachment(torso)->image, b.VisibleAttachment(torso)->image);
    EXPECT_NE(a.VisibleAttachment(data->FindSlot("head"))->image, b.VisibleAttachment(data->FindSlot("head"))->image);
    // The slot index doubles as an index into the draw list. That works while each slot up to this
    // one contributes exactly one item, in slot order; a hidden slot before it would shift the
    // items.
    EXPECT_NE(a.DrawList()[static_cast<size_t>(leg)].color, b.DrawList()[static_cast<size_t>(leg)].color);
    // Eyes and mouth come from the default skin in both.
    EXPECT_EQ(a.VisibleAttachment(data->FindSlot("eyes")), b.VisibleAttachment(data->FindSlot("eyes")));
}

TEST_F(GalleryWalkerTest, StandsAboutAHundredUnitsTallOnItsOrigin) {
    // No animation is applied, so this measures the setup pose that a new skeleton starts in.
    Skeleton skeleton(data);
    skeleton.SetSkin("a");
    float low = std::numeric_limits<float>::infinity();
    float high = -low;
    for (const DrawItem& item : skeleton.DrawList()) {
        for (const Vector2& corner : item.corners) {
            low = std::min(low, corner.y);
            high = std::max(high, corner.y);
        }
    }
    EXPECT_NEAR(low, -5.0f, 0.5f); // the shadow's lower half, under the feet
    EXPECT_GE(high, 90.0f);
    EXPECT_LE(high, 110.0f);
    EXPECT_NEAR(LowestY(skeleton, data->FindSlot("leg-front")), 0.0f, 0.5f);
}

TEST_F(GalleryWalkerTest, BlinkClosesTheEyesForAboutAnEighthOfASecond) {
    const int eyes = data->FindSlot("eyes");
    const int closed = data->FindAttachmentName("eyes-closed");
    for (const std::string name : {"idle-kedip", "jalan-kedip"}) {
        float closedTime = 0.0f;
        // Stopping half a frame early leaves out the frame at the loop point, which shows time 0
        // again. For a 2 s animation the last frame is the one at 119/60 s.
        Play("a", name, data->FindAnimation(name)->Duration() - kFrame / 2.0f, [&](const Skeleton& skeleton, float) {
            if (skeleton.Slot(eyes).attachment == closed) closedTime += kFrame;
        });
        // The sum grows in steps of 1/60 s. The tolerance of 0.025 s accepts 0.095 to 0.145 s,
        // which means 6, 7 or 8 closed frames.
        EXPECT_NEAR(closedTime, 0.12f, 1.5f * kFrame) << name;
    }
}

TEST_F(GalleryWalkerTest, TalkingOpensAndClosesTheMouthRepeatedly) {
    const int mouth = data->FindSlot("mouth");
    const int open = data->FindAttachmentName("mouth-open");
    for (const std::string name : {"idle-mangap", "jalan-mangap"}) {
        int openings = 0;
        bool wasOpen = false;
        Play("b", name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float) {
            const bool isOpen = skeleton.Slot(mouth).attachment == open;
            // Counts changes from closed to open, not open frames: open, open, closed, open gives
            // 2. A mouth that is open in the first frame counts as one opening.
            if (isOpen && !wasOpen) ++openings;
            wasOpen = isOpen;
        });
        EXPECT_GE(openings, 3) << name;
    }
}

TEST_F(GalleryWalkerTest, WalkBouncesTwicePerCycleAndKeepsTheFeetOnTheFloor) {
    for (const std::string name : {"jalan-biasa", "jalan-kedip", "jalan-mangap"}) {
        const int hip = data->FindBone("hip");
        std::vector<float> hipHeights;
        float deepest = std::numeric_limits<float>::infinity();
        float highestStep = -deepest;
        Play("a", name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float) {
            hipHeights.push_back(skeleton.BoneWorld(hip).Translation().y);
            // The height of whichever foot is lower in this frame. Its maximum over the cycle is
            // therefore above zero only if both feet are off the floor at once.
            const float foot = std::min(LowestY(skeleton, data->FindSlot("leg-front")),
                                        LowestY(skeleton, data->FindSlot("leg-back")));
            deepest = std::min(deepest, foot);
            highestStep = std::max(highestStep, foot);
        });
        EXPECT_EQ(test::CountPeaks(hipHeights), 2) << name;
        // The lower foot never sinks into the floor by more than a unit, touches it in every
        // step, and leaves it by a few units at the top of the bounce.
        EXPECT_GE(deepest, -1.0f) << name;
        EXPECT_LE(deepest, 0.5f) << name;
        EXPECT_GT(highestStep, 1.0f) << name;
        EXPECT_LT(highestStep, 5.0f) << name;
    }
}

// The renderer's SVG reader draws a subset of SVG; the walker's parts must stay inside it.
TEST_F(GalleryWalkerTest, EveryPictureExistsAndUsesOnlyDrawableSvg) {
    // Skins may share pictures; the set keeps each path once, so the count below is of distinct
    // files.
    std::set<std::string> images;
    for (const SkinData& skin : data->Skins()) {
        for (const auto& slot : skin.slots) {
            for (const AttachmentData& attachment : slot) images.insert(attachment.image);
        }
    }
    EXPECT_GE(images.size(), 10u);
    // These are plain, case-sensitive substring searches over the whole file, so a match inside an
    // SVG comment fails the test as well.
    const std::vector<std::string> unsupported = {"<text", "<filter", "filter=", "clip-path", "<clipPath", "<use",
                                                  "<mask", "mask=", "<pattern", "<image"};
    // Matches the attributes x1, x2, y1 and y2 and captures the quoted value: x1="0%" gives 0%,
    // which passes below, while x1="0" fails.
    const std::regex gradientCoordinate(R"(\b[xy][12]="([^"]*)\")");
    for (const std::string& image : images) {
        const auto text = FileSystem::ReadTextFile(kDataDir / image);
        ASSERT_TRUE(text.has_value()) << image;
        EXPECT_EQ(text->rfind("<svg", 0), 0u) << image;
        for (const std::string& tag : unsupported) EXPECT_EQ(text->find(tag), std::string::npos) << image << ": " << tag;
        // Gradient end points as bare fractions render as one flat colour: percentages only.
        const std::string::size_type defsEnd = text->find("</defs>");
        // Only the text before the first closing defs tag is searched, because a line drawn later
        // may use plain numbers for the same attributes. Without that tag the string is empty and
        // the loop does not run. The regex iterators point into this string, so it has to be a
        // named variable that outlives them.
        const std::string defs = text->substr(0, defsEnd == std::string::npos ? 0 : defsEnd);
        for (auto it = std::sregex_iterator(defs.begin(), defs.end(), gradientCoordinate); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[1];
            EXPECT_TRUE(!value.empty() && value.back() == '%') << image << ": " << it->str();
        }
    }
}

} // namespace
} // namespace lumo
