// The renovation crews: the top and bottom animations in turn with a second's rest after each, the
// two starting orders, the wait for a figure that has no skeleton yet, restarting a crew, and a
// crew that cannot play.
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/TrackStarts.h"
#include "support/UiFixture.h"
#include "renovation/RenovCrewController.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo::testing {
namespace {

// A crew figure with the two work animations; their lengths differ so the order shows in the timing.
constexpr double kAtasSeconds = 1.2;
constexpr double kBawahSeconds = 0.7;
constexpr double kFrame = 1.0 / 60.0;
constexpr double kTolerance = 2.5 * kFrame;

constexpr const char* kCrewSkeleton = R"({
  "version": 1,
  "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "length": 10}],
  "slots": [{"name": "arm", "bone": "arm"}],
  "animations": {
    "atas": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1.2, "value": 90}]}}},
    "bawah": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 0.7, "value": -45}]}}}
  }
})";

std::shared_ptr<const SkeletonData> CrewData() { return ParseSkeletonText(kCrewSkeleton); }

class RenovCrewControllerTest : public UiFixture {
protected:
    // A crew object with a figure (with or without its skeleton yet) and the controller.
    RenovCrewController* AddCrew(const std::string& name, bool withFigure, bool withData) {
        SceneObject* object = MakeRectObject(root(), name, {0.0f, 0.0f}, {100.0f, 110.0f});
        if (withFigure) {
            figure = object->AddComponent<SkeletonFigure>();
            if (withData) figure->SetData(CrewData());
        }
        auto* crew = object->AddComponent<RenovCrewController>();
        crew->atas = "atas";
        crew->bawah = "bawah";
        return crew;
    }

    // Runs `seconds` of frames, noting every animation that starts on any track.
    void Watch(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame);
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
            clock += kFrame;
            Note();
        }
    }

    void Note() { starts.Note(figure != nullptr ? figure->state() : nullptr, clock); }

    // Checks the starts follow `first`, `second`, `first`, ... with a second's rest after each one.
    void ExpectAlternation(const std::string& first, const std::string& second, int track) const {
        ASSERT_GE(played.size(), 4u);
        for (size_t i = 0; i < played.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(played[i].name, i % 2 == 0 ? first : second);
            EXPECT_EQ(played[i].track, track);
            EXPECT_FALSE(played[i].loop);
            if (i == 0) continue;
            const double length = played[i - 1].name == "atas" ? kAtasSeconds : kBawahSeconds;
            EXPECT_NEAR(played[i].at - played[i - 1].at, length + 1.0, kTolerance);
        }
    }

    SkeletonFigure* figure = nullptr;
    TrackStarts starts;
    std::vector<Played>& played = starts.played;
    double clock = 0.0; // seconds since the test began
};

TEST_F(RenovCrewControllerTest, EachOrderAlternatesTheTwoAnimationsOnItsTrackWithASecondBetween) {
    struct Case {
        const char* name;
        bool topFirst;
        int track;
        const char* first;
        const char* second;
    };
    const Case cases[] = {
        {"top first, track 0", true, 0, "atas", "bawah"},
        {"bottom first, track 0", false, 0, "bawah", "atas"},
        {"top first, track 2", true, 2, "atas", "bawah"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        starts.Forget();
        RenovCrewController* crew = AddCrew(c.name, true, true);
        crew->defaultTrack = c.track;
        const double started = clock;
        if (c.topFirst) {
            crew->StartAtasSequences();
        } else {
            crew->StartBawahSequences();
        }
        // Four full cycles of both animations and their rests.
        Watch(4.0 * (kAtasSeconds + kBawahSeconds + 2.0) + 0.1);
        ASSERT_FALSE(played.empty());
        EXPECT_LE(played.front().at - started, kFrame * 1.01) << "the first animation starts in the next frame";
        EXPECT_EQ(played.size(), 9u);
        ExpectAlternation(c.first, c.second, c.track);
        crew->object().SetActive(false);
    }
}

TEST_F(RenovCrewControllerTest, TheSequenceWaitsForTheFigureToGetItsSkeleton) {
    RenovCrewController* crew = AddCrew("crew", true, false);
    crew->StartAtasSequences();
    Watch(2.0);
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(engine.routines().Count(), 1u) << "still waiting, not given up";
    const double given = clock;
    figure->SetData(CrewData());
    Watch(2.0 * (kAtasSeconds + kBawahSeconds + 2.0) - 0.2);
    ASSERT_FALSE(played.empty());
    EXPECT_NEAR(played.front().at, given, kTolerance);
    ExpectAlternation("atas", "bawah", 0);
}

TEST_F(RenovCrewControllerTest, StartingAgainReplacesTheRunningSequence) {
    RenovCrewController* crew = AddCrew("crew", true, true);
    crew->StartAtasSequences();
    const size_t oneSequence = engine.routines().Count();
    // Halfway through the rest after the first "atas".
    Watch(kAtasSeconds + 0.5);
    crew->StartBawahSequences();
    EXPECT_EQ(engine.routines().Count(), oneSequence);
    played.clear();
    Note();
    const double restarted = clock;
    Watch(3.0 * (kAtasSeconds + kBawahSeconds + 2.0));
    ASSERT_FALSE(played.empty());
    EXPECT_NEAR(played.front().at, restarted, kTolerance);
    // An old sequence still running would put its own "bawah" and "atas" in between.
    ExpectAlternation("bawah", "atas", 0);
}

TEST_F(RenovCrewControllerTest, ACrewThatCannotPlayWarnsOnceAndStaysStill) {
    struct Case {
        const char* name;
        bool withFigure;
        const char* atas;
        const char* bawah;
        const char* warning;
    };
    const Case cases[] = {
        {"no figure", false, "atas", "bawah", "no skeletal figure"},
        {"unknown top animation", true, "palu", "bawah", "no animation \"palu\""},
        {"unknown bottom animation", true, "atas", "gergaji", "no animation \"gergaji\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        figure = nullptr;
        LogCapture log;
        RenovCrewController* crew = AddCrew(c.name, c.withFigure, true);
        crew->atas = c.atas;
        crew->bawah = c.bawah;
        crew->StartAtasSequences();
        Watch(1.0);
        crew->StartBawahSequences();
        Watch(5.0);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [&c](const std::string& line) {
                                    return line.rfind("W: ", 0) == 0 && line.find(c.warning) != std::string::npos;
                                }),
                  1);
        EXPECT_EQ(engine.routines().Count(), 0u);
        if (figure != nullptr) {
            EXPECT_EQ(figure->state()->Current(0), nullptr) << "nothing was played";
        }
        crew->object().SetActive(false);
    }
}

} // namespace
} // namespace lumo::testing
