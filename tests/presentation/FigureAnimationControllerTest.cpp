// Floor figures: the hosts' and crews' strolls across their floor, starting and stopping them, the
// wait for a figure that has no skeleton yet, and the drawing order of figures on one floor.
#include "platform/FileSystem.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/skeleton/SkeletonJsonReader.h"
#include "support/UiFixture.h"
#include "presentation/FigureAnimationController.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>

namespace lumo::testing {
namespace {

// A file that can't be read gives null instead of failing here, and AddFigure then makes a figure
// without data. The stroll test asserts on the data first, so a missing skeleton is reported as
// that and not as a figure that won't walk.
std::shared_ptr<const SkeletonData> StudioFigure() {
    const std::filesystem::path file = std::filesystem::path(LUMO_TEST_DATA_DIR) / "skeletons/studio-figure.json";
    const auto text = FileSystem::ReadTextFile(file);
    if (!text) return nullptr;
    std::string error;
    return SkeletonJsonReader::Read(*text, &error);
}

class FigureAnimationControllerTest : public UiFixture {
protected:
    // A floor 1000 wide with one figure standing at its centre.
    FigureAnimationControllerTest() {
        // The floor has to exist before AddFigure runs, which parents the figure to it and hands
        // it over as the floor to walk on. The skeleton is already loaded by now, since member
        // initialisers run before this body.
        floor = MakeRectObject(root(), "floor", {0.0f, 0.0f}, {1000.0f, 200.0f});
        controller = AddFigure("figure", data);
    }

    // A null skeleton leaves the figure without an animation state, which is how the waiting test
    // gets its late figure.
    FigureAnimationController* AddFigure(const std::string& name, std::shared_ptr<const SkeletonData> skeleton) {
        SceneObject* object = MakeRectObject(*floor, name, {0.0f, 0.0f}, {100.0f, 150.0f});
        auto* figure = object->AddComponent<SkeletonFigure>();
        if (skeleton) figure->SetData(std::move(skeleton));
        auto* made = object->AddComponent<FigureAnimationController>();
        made->figure = figure;
        made->floorRect = floor;
        // One fixed seed makes each run repeatable. Every figure gets the same one, and the twin
        // test depends on that.
        made->SetRandomSeed(7);
        return made;
    }

    // Measured from the floor's centre, where figures are placed, so a reach of 400 means -400 to
    // 400.
    float X() const { return controller->object().localPosition().x; }
    // Gives an empty string when nothing plays on track 0. The figure must already have data,
    // because state() is null until then.
    std::string Animation() const {
        const auto current = controller->figure->state()->Current(0);
        return current ? current->AnimationName() : std::string();
    }

    std::shared_ptr<const SkeletonData> data = StudioFigure();
    SceneObject* floor = nullptr;
    FigureAnimationController* controller = nullptr;
};

// What a run of the behaviour showed, frame by frame.
struct Stroll {
    // Both extremes start at 0, the centre each stroll is started from, so they only widen as the
    // figure moves.
    float lowest = 0.0f;
    float highest = 0.0f;
    int wrongFacing = 0;    // frames moving one way while facing the other
    int walkingIdle = 0;    // frames moving under a standing animation
    std::set<std::string> animations;
};

// Both cases run on the same controller, so each must clear away what the one before it left.
TEST_F(FigureAnimationControllerTest, HostsAndCrewsStrollWithinTheirShareOfTheFloor) {
    struct Case {
        const char* name;
        bool host;
        float reach; // of a 1000-wide floor
    };
    const Case cases[] = {
        {"host", true, 400.0f},
        {"crew", false, 250.0f},
    };
    ASSERT_NE(data, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stopping covers both kinds whichever ran last, and on the first pass neither is running.
        // A stop leaves the figure where it stands, so it is also put back at the centre, or the
        // crew's narrower limit would be measured from wherever the host ended.
        controller->StopHostAnimation();
        controller->StopCrewAnimation();
        controller->object().SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (c.host) {
            controller->StartHostAnimation();
        } else {
            controller->StartCrewAnimation();
        }
        Stroll seen;
        float last = X();
        // 7200 frames of 1/30 s make 240 s.
        for (int frame = 0; frame < 30 * 240; ++frame) {
            Frame(1.0 / 30.0);
            const float now = X();
            seen.lowest = std::min(seen.lowest, now);
            seen.highest = std::max(seen.highest, now);
            // A flipped figure faces left. Going from 10 to 8 makes now < last true, so flipX must
            // be true as well; going from 8 to 10 it must be false. Frames without movement are
            // left out, as a standing figure may face either way.
            if (now != last && controller->figure->flipX() != (now < last)) ++seen.wrongFacing;
            // Searching backwards from position 0 can match only at the start, so this asks
            // whether the name begins with the walking prefix.
            if (now != last && Animation().rfind("jalan-", 0) != 0) ++seen.walkingIdle;
            seen.animations.insert(Animation());
            last = now;
        }
        EXPECT_TRUE(controller->isAnimating);
        EXPECT_GE(seen.lowest, -c.reach);
        EXPECT_LE(seen.highest, c.reach);
        // Four minutes of strolling take it well out to both sides.
        EXPECT_LT(seen.lowest, -0.5f * c.reach);
        EXPECT_GT(seen.highest, 0.5f * c.reach);
        EXPECT_EQ(seen.wrongFacing, 0);
        EXPECT_EQ(seen.walkingIdle, 0);
        // The sets must be equal: an animation that never turned up fails this just as an
        // unexpected one does.
        EXPECT_EQ(seen.animations, (std::set<std::string>{"idle-biasa", "idle-kedip", "idle-mangap", "jalan-biasa",
                                                           "jalan-kedip", "jalan-mangap"}));
    }
}

TEST_F(FigureAnimationControllerTest, StartingTwiceLeavesOneSequenceAndStoppingLeavesTheFigureWhereItStands) {
    controller->StartHostAnimation();
    // Two thirds of a second in, so the second start meets a sequence that is still running.
    Frames(20, 1.0 / 30.0);
    controller->StartHostAnimation();
    EXPECT_EQ(engine.routines().Count(), 1u);
    EXPECT_LE(engine.tweens().ActiveCount(), 1u);
    // Long enough for some walks: one sequence never has two moves at once.
    for (int frame = 0; frame < 30 * 30; ++frame) {
        Frame(1.0 / 30.0);
        // The limit is one and not exactly one, because a standing figure has no move. The
        // assertion ends the test at the first bad frame and prints its number.
        ASSERT_LE(engine.tweens().ActiveCount(), 1u) << frame;
    }
    // Without this, a figure that never walked would pass the loop above.
    EXPECT_NE(X(), 0.0f);

    controller->StopHostAnimation();
    const float stoppedAt = X();
    Frames(30 * 10, 1.0 / 30.0);
    // Compared exactly after ten more seconds, so even a small leftover move would show.
    EXPECT_EQ(X(), stoppedAt);
    EXPECT_EQ(engine.routines().Count(), 0u);
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

TEST_F(FigureAnimationControllerTest, ASequenceWaitsForTheFiguresSkeleton) {
    FigureAnimationController* late = AddFigure("late", nullptr);
    // A figure that never had data is given an empty one by its first skin or animation call; until
    // then there is no animation state to drive.
    ASSERT_EQ(late->figure->state(), nullptr);
    late->StartCrewAnimation();
    Frames(30 * 10, 1.0 / 30.0);
    // The start is accepted and counts as animating although nothing can move yet.
    EXPECT_TRUE(late->isAnimating);
    EXPECT_EQ(late->object().localPosition().x, 0.0f);
    late->figure->SetData(data);
    // No second start is made: the waiting sequence has to notice the data by itself.
    Frames(30 * 20, 1.0 / 30.0);
    EXPECT_NE(late->object().localPosition().x, 0.0f);
}

TEST_F(FigureAnimationControllerTest, TheSameSeedWalksTheSameWay) {
    FigureAnimationController* twin = AddFigure("twin", data);
    controller->StartCrewAnimation();
    twin->StartCrewAnimation();
    for (int frame = 0; frame < 30 * 20; ++frame) {
        Frame(1.0 / 30.0);
        // Exact equality holds only if both figures draw the same random numbers in the same
        // order. Drawing from one shared source would part them.
        ASSERT_EQ(X(), twin->object().localPosition().x) << frame;
    }
}

TEST_F(FigureAnimationControllerTest, SkinFacingAndAnimationReachTheSkeleton) {
    controller->SetFigureSkin("crew-03");
    EXPECT_EQ(controller->figure->skeleton()->SkinName(), "crew-03");
    controller->FlipX(true);
    EXPECT_TRUE(controller->figure->flipX());
    controller->PlayIdleAnimation();
    EXPECT_EQ(Animation(), "idle-biasa");
    EXPECT_TRUE(controller->figure->state()->Current(0)->Loop());
    controller->SetActive(false);
    EXPECT_FALSE(controller->object().activeSelf());
}

TEST_F(FigureAnimationControllerTest, FiguresOfOneLayerDrawInTheirSortingOrder) {
    MakeRectObject(*floor, "desk", {0.0f, 0.0f}, {10.0f, 10.0f}); // not a figure: left where it is
    FigureAnimationController* second = AddFigure("second", data);
    FigureAnimationController* third = AddFigure("third", data);
    FigureAnimationController* roof = AddFigure("roof", data);
    // The orders 2, 0 and 1 differ from the order the figures were made in, so leaving the
    // children alone can't pass.
    controller->SetSortingLayer("floor-crew", 2);
    second->SetSortingLayer("floor-crew", 0);
    third->SetSortingLayer("floor-crew", 1);
    roof->SetSortingLayer("roof", 0);
    EXPECT_EQ(controller->sortingLayer, "floor-crew");
    EXPECT_EQ(controller->sortingOrder, 2);
    std::vector<std::string> order;
    // The order of the floor's children is what is checked: second (0), third (1), then figure
    // (2).
    for (const auto& child : floor->children()) order.push_back(child->name());
    const auto at = [&](const std::string& name) {
        return std::find(order.begin(), order.end(), name) - order.begin();
    };
    EXPECT_LT(at("second"), at("third"));
    EXPECT_LT(at("third"), at("figure"));
    // The first figure, the desk and the three added here: sorting must neither lose nor repeat a
    // child.
    EXPECT_EQ(order.size(), 5u);
}

TEST_F(FigureAnimationControllerTest, TheDemonstrationWalkGoesOutAndBackAndStopsAtItsStart) {
    // Standing at 20 rather than 0 shows that the walk is laid out from the figure's own place: 20
    // - 100 = -80.
    controller->object().SetLocalPosition({20.0f, 0.0f, 0.0f});
    controller->PlayWalkingAnimation();
    EXPECT_EQ(X(), -80.0f) << "it starts 100 left of where it stood";
    float highest = X();
    for (int frame = 0; frame < 30 * 6; ++frame) {
        Frame(1.0 / 30.0);
        highest = std::max(highest, X());
    }
    EXPECT_GE(highest, 100.0f);
    EXPECT_LT(highest, 150.0f);
    EXPECT_EQ(Animation(), "jalan-biasa");
    // A second walk laid out from the current place would move the start away from -80, which the
    // check after the stop would catch.
    controller->PlayWalkingAnimation(); // already playing: nothing changes
    EXPECT_EQ(engine.tweens().ActiveCount(), 1u);
    controller->StopWalkingAnimation();
    // Unlike the strolls, stopping this walk moves the figure: back to the walk's start at -80,
    // not to the 20 it stood at before, and facing right again.
    EXPECT_EQ(X(), -80.0f);
    EXPECT_FALSE(controller->figure->flipX());
    EXPECT_EQ(engine.tweens().ActiveCount(), 0u);
}

} // namespace
} // namespace lumo::testing
