/*
 * Checks the figure loaded from studio-figure.json, from its list of looks and motions down to the
 * pictures it draws. The fixture loads the skeleton before each test, and the tests then walk the
 * skin and animation name lists, posing one moment or playing a stretch of time frame by frame.
 * What they judge is the posed result: visible attachments, draw item corners and bone values.
 * Measure reduces a pose to foot and head heights for the standing and walking checks. The last
 * test leaves poses aside and reads every picture the skins name from the data folder.
 */
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"

#include "support/SkeletonFileTest.h"
#include "platform/skeleton/WalkChecks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace lumo {
namespace {

const std::filesystem::path kDataDir = LUMO_TEST_DATA_DIR;
// The plain variant must stay first in this list and the next: the duration and loop tests take
// front() as the one the others are compared with.
const std::vector<std::string> kIdle = {"idle-biasa", "idle-kedip", "idle-mangap"};
const std::vector<std::string> kWalk = {"jalan-biasa", "jalan-kedip", "jalan-mangap"};
constexpr float kFrame = test::SkeletonFileTest::kFrame;

// The global host, the ten studio presenters and the eight crew members.
std::vector<std::string> AllSkins() {
    // Gives 19 names, host-0 to host-10 and crew-01 to crew-08. The fixed "crew-0" prefix suits
    // single digits only; a tenth member would come out as "crew-010".
    std::vector<std::string> skins;
    for (int i = 0; i <= 10; ++i) skins.push_back("host-" + std::to_string(i));
    for (int i = 1; i <= 8; ++i) skins.push_back("crew-0" + std::to_string(i));
    return skins;
}

std::vector<std::string> AllAnimations() {
    std::vector<std::string> all = kIdle;
    all.insert(all.end(), kWalk.begin(), kWalk.end());
    return all;
}

// The lowest foot and the highest point of a posed figure, in skeleton units.
struct Extent {
    // The infinities let the first corner measured replace them. A pose that draws no foot keeps
    // feet at infinity, which fails the floor checks instead of passing as 0.
    float feet = std::numeric_limits<float>::infinity();
    float top = -std::numeric_limits<float>::infinity();
};

class StudioFigureTest : public test::SkeletonFileTest {
protected:
    void SetUp() override { LoadSkeleton("studio-figure.json"); }

    // Plays `animation` looping and calls `frame` after posing each frame for `seconds`.
    template <typename Frame>
    void Play(const std::string& skin, const std::string& animation, float seconds, Frame frame) const {
        // The qualifier is required: this Play hides the base class's, so an unqualified call with
        // five arguments would not compile.
        SkeletonFileTest::Play(skin, animation, true, seconds, frame);
    }

    Extent Measure(const Skeleton& skeleton) const {
        const int shadow = data->FindSlot("shadow");
        const int footBack = data->FindSlot("foot-back");
        const int footFront = data->FindSlot("foot-front");
        Extent extent;
        for (const DrawItem& item : skeleton.DrawList()) {
            // Skipping the shadow matters for top alone, as feet takes its values from the two
            // foot slots and nothing else.
            if (item.slot == shadow) continue;
            for (const Vector2& corner : item.corners) {
                extent.top = std::max(extent.top, corner.y);
                // With both feet drawn this is the lower of the two, so one lifted foot does not
                // raise the result while the other stands.
                if (item.slot == footBack || item.slot == footFront) extent.feet = std::min(extent.feet, corner.y);
            }
        }
        return extent;
    }

};

TEST_F(StudioFigureTest, LoadsWithoutWarningsAndHasEverySkinAndAnimation) {
    // A message after << is evaluated only when the check fails, so front() is never called on an
    // empty log.
    EXPECT_TRUE(loadLog.empty()) << loadLog.front();
    ASSERT_NE(data->DefaultSkin(), nullptr);
    for (const std::string& skin : AllSkins()) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
    for (const std::string& name : AllAnimations()) {
        const Animation* animation = data->FindAnimation(name);
        // Must be an ASSERT: the next line and the duration loop below dereference these
        // animations.
        ASSERT_NE(animation, nullptr) << name;
        EXPECT_GT(animation->Duration(), 0.0f) << name;
    }
    // Variants of one motion last as long as each other, so a figure can swap them at a loop's end.
    for (const auto* family : {&kIdle, &kWalk}) {
        for (const std::string& name : *family) {
            EXPECT_FLOAT_EQ(data->FindAnimation(name)->Duration(), data->FindAnimation(family->front())->Duration()) << name;
        }
    }
}

TEST_F(StudioFigureTest, EveryAnimationPlaysInEverySkinWithoutWarnings) {
    // Starts capturing after SetUp has loaded the file, so only lines logged while playing count
    // here.
    LogCapture log;
    for (const std::string& skin : AllSkins()) {
        for (const std::string& name : AllAnimations()) {
            int frames = 0;
            Play(skin, name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float) {
                if (!skeleton.DrawList().empty()) ++frames;
            });
            // One frame that draws something is enough; zero would also mean the callback never
            // ran.
            EXPECT_GT(frames, 0) << skin << " " << name;
        }
    }
    EXPECT_TRUE(log.lines.empty()) << log.lines.front();
}

// A look that forgets a body part falls back to the default skin, which holds only the shared face
// and shadow: the part would silently vanish.
TEST_F(StudioFigureTest, EverySkinDressesTheWholeBody) {
    const std::vector<std::string> body = {"shadow", "head", "eyes", "mouth", "hair", "torso-or-shirt",
                                           "arm-back", "forearm-back", "hand-back", "arm-front", "forearm-front",
                                           "hand-front", "leg-back", "leg-front", "foot-back", "foot-front"};
    for (const std::string& skin : AllSkins()) {
        const Skeleton skeleton = Pose(skin, "", 0.0f);
        for (const std::string& part : body) {
            // This entry stands for a choice of two slots, so it is handled before the lookup by
            // name. Either garment showing is enough.
            if (part == "torso-or-shirt") {
                const bool dressed = skeleton.VisibleAttachment(data->FindSlot("torso")) != nullptr ||
                                     skeleton.VisibleAttachment(data->FindSlot("shirt")) != nullptr;
                EXPECT_TRUE(dressed) << skin << " has no top";
                continue;
            }
            const int slot = data->FindSlot(part);
            // Stops at a part that has no slot, before a negative index reaches VisibleAttachment.
            ASSERT_GE(slot, 0) << part;
            EXPECT_NE(skeleton.VisibleAttachment(slot), nullptr) << skin << " lacks " << part;
        }
    }
}

// A look is the set of picture and tint pairs in the draw list. The same pictures in another tint
// make a different look, while position, draw order and alpha make no difference.
TEST_F(StudioFigureTest, NoTwoSkinsLookTheSame) {
    std::map<std::set<std::pair<std::string, std::string>>, std::string> looks;
    for (const std::string& skin : AllSkins()) {
        std::set<std::pair<std::string, std::string>> look;
        for (const DrawItem& item : Pose(skin, "", 0.0f).DrawList()) {
            const std::string tint = std::to_string(item.color.r) + "," + std::to_string(item.color.g) + "," +
                                     std::to_string(item.color.b);
            look.emplace(std::string(item.image), tint);
        }
        // When the look is already a key, emplace inserts nothing and points to the entry of the
        // earlier skin, which the message then names.
        const auto [it, added] = looks.emplace(look, skin);
        EXPECT_TRUE(added) << skin << " looks exactly like " << it->second;
    }
}

TEST_F(StudioFigureTest, StandsOnTheFloorAboutAHundredUnitsTallInEverySkin) {
    for (const std::string& skin : AllSkins()) {
        const Extent setup = Measure(Pose(skin, "", 0.0f));
        EXPECT_NEAR(setup.feet, 0.0f, 0.25f) << skin;
        EXPECT_GE(setup.top, 90.0f) << skin;
        EXPECT_LE(setup.top, 110.0f) << skin;
        // Breathing and talking keep the feet planted and the figure within the same height.
        for (const std::string& name : kIdle) {
            Play(skin, name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float t) {
                const Extent extent = Measure(skeleton);
                EXPECT_NEAR(extent.feet, 0.0f, 0.25f) << skin << " " << name << " at " << t;
                // While moving, only the upper limit is checked; the 90 unit minimum applies to
                // the setup pose.
                EXPECT_LE(extent.top, 110.0f) << skin << " " << name << " at " << t;
            });
        }
    }
}

TEST_F(StudioFigureTest, BlinkClosesTheEyesForAboutAnEighthOfASecond) {
    const int eyes = data->FindSlot("eyes");
    const int closed = data->FindAttachmentName("eyes-closed");
    // A negative index also marks a slot with nothing attached, so going on with one would count
    // hidden eyes as closed.
    ASSERT_GE(closed, 0);
    for (const std::string name : {"idle-kedip", "jalan-kedip"}) {
        float closedTime = 0.0f;
        // Ending half a frame early keeps the stop time off a frame boundary when the loop is a
        // whole number of frames, so rounding cannot decide whether the frame at the loop point
        // counts.
        Play("host-1", name, data->FindAnimation(name)->Duration() - kFrame / 2.0f, [&](const Skeleton& skeleton, float) {
            if (skeleton.Slot(eyes).attachment == closed) closedTime += kFrame;
        });
        // Time is counted in whole frames, so the sum can miss the real length by up to one frame.
        // At 60 frames a second, 0.12 s would be 7.2 frames and count as 7 or 8, that is 0.117 or
        // 0.133 s.
        EXPECT_NEAR(closedTime, 0.12f, 1.5f * kFrame) << name;
    }
    // Only the blinking variants close the eyes.
    for (const std::string name : {"idle-biasa", "idle-mangap", "jalan-biasa", "jalan-mangap"}) {
        Play("host-1", name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float t) {
            EXPECT_NE(skeleton.Slot(eyes).attachment, closed) << name << " at " << t;
        });
    }
}

TEST_F(StudioFigureTest, TalkingOpensAndClosesTheMouthRepeatedly) {
    const int mouth = data->FindSlot("mouth");
    const int open = data->FindAttachmentName("mouth-open");
    ASSERT_GE(open, 0);
    for (const std::string name : {"idle-mangap", "jalan-mangap"}) {
        int openings = 0;
        bool wasOpen = false;
        Play("crew-07", name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float) {
            const bool isOpen = skeleton.Slot(mouth).attachment == open;
            // Counts changes from not open to open, not open frames: closed, open, open, closed,
            // open gives 2. A mouth already open in the first frame counts as one opening.
            if (isOpen && !wasOpen) ++openings;
            wasOpen = isOpen;
        });
        EXPECT_GE(openings, 3) << name;
    }
}

TEST_F(StudioFigureTest, WalkBouncesTwicePerCycleAndKeepsTheFeetOnTheFloor) {
    const int hip = data->FindBone("hip");
    for (const std::string& name : kWalk) {
        std::vector<float> hipHeights;
        float deepest = std::numeric_limits<float>::infinity();
        float highestStep = -deepest;
        Play("crew-03", name, data->FindAnimation(name)->Duration(), [&](const Skeleton& skeleton, float) {
            // Takes the height in world space, so movement of the hip's parent bones is included.
            hipHeights.push_back(skeleton.BoneWorld(hip).Translation().y);
            const float feet = Measure(skeleton).feet;
            deepest = std::min(deepest, feet);
            highestStep = std::max(highestStep, feet);
        });
        // One rise of the hip for each of the two steps in a cycle.
        EXPECT_EQ(test::CountPeaks(hipHeights), 2) << name;
        // The lower foot never sinks into the floor, touches it at every step and leaves it by a
        // few units at the top of the bounce.
        EXPECT_GE(deepest, -0.5f) << name;
        EXPECT_LE(deepest, 0.5f) << name;
        // As feet is the lower of the two, a value above 1 means both feet are off the floor at
        // the same moment.
        EXPECT_GT(highestStep, 1.0f) << name;
        EXPECT_LT(highestStep, 5.0f) << name;
    }
}

// A figure swaps between the plain, blinking and talking variants whenever a loop ends, so every
// variant starts and ends in the plain variant's first pose.
TEST_F(StudioFigureTest, VariantsLoopIntoEachOtherWithoutAJump) {
    for (const auto* family : {&kIdle, &kWalk}) {
        // Every start and end is compared with this single pose, so any variant can follow any
        // other without checking each pair.
        const Skeleton start = Pose("host-0", family->front(), 0.0f);
        for (const std::string& name : *family) {
            const float duration = data->FindAnimation(name)->Duration();
            for (const float time : {0.0f, duration}) {
                const Skeleton pose = Pose("host-0", name, time);
                for (int bone = 0; bone < pose.BoneCount(); ++bone) {
                    const std::string where = name + " at " + std::to_string(time) + ": " + data->Bones()[static_cast<size_t>(bone)].name;
                    EXPECT_NEAR(pose.Bone(bone).x, start.Bone(bone).x, 1e-3f) << where;
                    EXPECT_NEAR(pose.Bone(bone).y, start.Bone(bone).y, 1e-3f) << where;
                    // Rotations are compared as plain numbers: ending at 360 where the plain
                    // variant starts at 0 would count as a jump.
                    EXPECT_NEAR(pose.Bone(bone).rotation, start.Bone(bone).rotation, 1e-3f) << where;
                    EXPECT_NEAR(pose.Bone(bone).scaleX, start.Bone(bone).scaleX, 1e-4f) << where;
                    EXPECT_NEAR(pose.Bone(bone).scaleY, start.Bone(bone).scaleY, 1e-4f) << where;
                }
            }
        }
    }
}

// The numbers in `name="..."` on the SVG's root element; empty when it is missing.
std::vector<float> RootNumbers(const std::string& text, const std::string& name) {
    // Cutting at the first '>' keeps the width or height of a child element from being found. The
    // caller first makes sure that the text begins with the root tag.
    const std::string root = text.substr(0, text.find('>'));
    // The leading whitespace keeps "width" from matching inside "stroke-width". The name goes into
    // the pattern unescaped, so it must hold no regex characters.
    const std::regex pattern("\\s" + name + "=\"([^\"]*)\"");
    std::smatch match;
    std::vector<float> numbers;
    if (!std::regex_search(root, match, pattern)) return numbers;
    // Needs to be a named string, because the iterator below keeps pointing into it.
    const std::string value = match[1];
    // Splits on anything that is not a digit, dot or minus, so "0 0 24 36" gives four numbers and
    // a unit is dropped: "20px" gives 20.
    const std::regex number(R"([-0-9.]+)");
    for (auto it = std::sregex_iterator(value.begin(), value.end(), number); it != std::sregex_iterator(); ++it) {
        numbers.push_back(std::stof(it->str()));
    }
    return numbers;
}

// Every picture is on disk, drawn at the size the skeleton shows it (no stretching), and keeps to
// the SVG the renderer's reader draws.
TEST_F(StudioFigureTest, EveryPictureExistsAtItsShownSizeAndUsesOnlyDrawableSvg) {
    std::map<std::string, std::pair<float, float>> images;
    for (const SkinData& skin : data->Skins()) {
        for (const auto& slot : skin.slots) {
            for (const AttachmentData& attachment : slot) {
                // The first attachment to use a picture sets its size; later ones must match it
                // exactly, in any skin or slot.
                const auto [it, added] = images.emplace(attachment.image, std::make_pair(attachment.width, attachment.height));
                EXPECT_EQ(it->second, std::make_pair(attachment.width, attachment.height)) << attachment.image << " shown at two sizes";
            }
        }
    }
    // Keeps the loop below from passing because there was little or nothing to check.
    EXPECT_GE(images.size(), 40u);
    // Searched as plain text anywhere in the picture, so even a mention inside an SVG comment
    // fails.
    const std::vector<std::string> unsupported = {"<text", "<filter", "filter=", "clip-path", "<clipPath", "<use",
                                                  "<mask", "mask=", "<pattern", "<image"};
    const std::regex gradientCoordinate(R"(\b[xy][12]="([^"]*)\")");
    for (const auto& [image, size] : images) {
        // rfind from position 0 can match only at the very start, so this tests for a prefix.
        EXPECT_EQ(image.rfind("art/figures/", 0), 0u) << image;
        const auto text = FileSystem::ReadTextFile(kDataDir / image);
        ASSERT_TRUE(text.has_value()) << image << " is missing";
        ASSERT_EQ(text->rfind("<svg", 0), 0u) << image;
        // A missing attribute gives an empty list, which never equals the one expected number.
        EXPECT_EQ(RootNumbers(*text, "width"), std::vector<float>{size.first}) << image;
        EXPECT_EQ(RootNumbers(*text, "height"), std::vector<float>{size.second}) << image;
        EXPECT_EQ(RootNumbers(*text, "viewBox"), (std::vector<float>{0.0f, 0.0f, size.first, size.second})) << image;
        for (const std::string& tag : unsupported) EXPECT_EQ(text->find(tag), std::string::npos) << image << ": " << tag;
        // Gradient end points as bare fractions render as one flat colour: percentages only.
        const std::string::size_type defsEnd = text->find("</defs>");
        // Lines use x1 to y2 as well, with plain numbers, so the search ends at the first closing
        // defs tag. Without one the string is empty and nothing is checked.
        const std::string defs = text->substr(0, defsEnd == std::string::npos ? 0 : defsEnd);
        for (auto it = std::sregex_iterator(defs.begin(), defs.end(), gradientCoordinate); it != std::sregex_iterator(); ++it) {
            const std::string value = (*it)[1];
            // "0%" and "100%" pass; "0", "0.5" and an empty value fail.
            EXPECT_TRUE(!value.empty() && value.back() == '%') << image << ": " << it->str();
        }
    }
}

} // namespace
} // namespace lumo
