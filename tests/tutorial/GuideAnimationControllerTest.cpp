// The guide's sequences: hello and speaking each play their line once and fall back to their idle
// loop, the loops' blink order, the wait for an animation state that does not exist yet, a new line
// cutting the running one short, and a guide that cannot play.
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/skeleton/SkeletonData.h"
#include "support/TrackStarts.h"
#include "support/UiFixture.h"
#include "tutorial/GuideAnimationController.h"

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace lumo::testing {
namespace {

constexpr double kFrame = 1.0 / 60.0;
constexpr double kTolerance = 2.5 * kFrame;

// Six animations of different lengths, so which one played shows in the timing too.
const std::map<std::string, double> kSeconds = {
    {"idle-biasa", 0.5},   {"idle-kedip", 0.3},    {"idle-mangap", 0.4},
    {"tangan-biasa", 0.6}, {"tangan-kedip", 0.35}, {"tangan-mangap", 0.45},
};

double LengthOf(const std::vector<std::string>& names) {
    double total = 0.0;
    for (const std::string& name : names) total += kSeconds.at(name);
    return total;
}

std::shared_ptr<const SkeletonData> GuideData() {
    std::string json = R"({"version": 1, "bones": [{"name": "root"}, {"name": "arm", "parent": "root"}],
      "slots": [{"name": "arm", "bone": "arm"}], "animations": {)";
    bool first = true;
    for (const auto& [name, seconds] : kSeconds) {
        if (!first) json += ",";
        first = false;
        json += "\"" + name + "\": {\"bones\": {\"arm\": {\"rotate\": [{\"time\": 0, \"value\": 0}, {\"time\": " +
                std::to_string(seconds) + ", \"value\": 30}]}}}";
    }
    json += "}}";
    return ParseSkeletonText(json);
}

class GuideAnimationControllerTest : public UiFixture {
protected:
    // The guide's object with its figure (with or without its skeleton yet) and the controller.
    GuideAnimationController* AddGuide(bool withData) {
        SceneObject* object = MakeRectObject(root(), "guide", {0.0f, 0.0f}, {200.0f, 200.0f});
        figure = object->AddComponent<SkeletonFigure>();
        if (withData) figure->SetData(GuideData());
        return object->AddComponent<GuideAnimationController>();
    }

    // Runs `seconds` of frames, noting every animation that starts and the most routines seen at once.
    void Watch(double seconds) {
        const int frames = static_cast<int>(seconds / kFrame + 0.5);
        for (int i = 0; i < frames; ++i) {
            Frame(kFrame);
            clock += kFrame;
            Note();
            mostRoutines = std::max(mostRoutines, engine.routines().Count());
        }
    }

    void Note() { starts.Note(figure != nullptr ? figure->state() : nullptr, clock); }

    // Runs frames until `count` animations have started (or well past when they should have), then
    // halfway through the last one: one more start would show up as a surplus.
    void WatchStarts(const std::vector<std::string>& expected) {
        const double limit = clock + LengthOf(expected) + 1.0;
        const size_t count = played.size() + expected.size();
        while (played.size() < count && clock < limit) Watch(kFrame);
        Watch(kSeconds.at(expected.back()) / 2.0);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const Played& p : played) names.push_back(p.name);
        return names;
    }

    // Each start follows the one before it by that one's length: every play waits for its completion.
    void ExpectBackToBack() const {
        for (size_t i = 1; i < played.size(); ++i) {
            EXPECT_NEAR(played[i].at - played[i - 1].at, kSeconds.at(played[i - 1].name), kTolerance)
                << "start " << i << ": " << played[i].name;
        }
    }

    SkeletonFigure* figure = nullptr;
    TrackStarts starts;
    std::vector<Played>& played = starts.played;
    size_t mostRoutines = 0;
    double clock = 0.0; // seconds since the test began
};

TEST_F(GuideAnimationControllerTest, EachLinePlaysOnceThenItsIdleLoopBlinksAfterTheFirstAndThenEveryThirdPlainIdle) {
    struct Case {
        const char* name;
        bool hello;
        int track;
        std::vector<std::string> expected;
        std::vector<bool> loops;
    };
    const std::vector<bool> loops = {false, false, false, true, true, false, false, true, true, false, false};
    const Case cases[] = {
        {"speaking, track 0", false, 0,
         {"idle-mangap", "idle-biasa", "idle-kedip", "idle-biasa", "idle-biasa", "idle-biasa", "idle-kedip",
          "idle-biasa", "idle-biasa", "idle-biasa", "idle-kedip"},
         loops},
        {"hello, track 0", true, 0,
         {"tangan-mangap", "tangan-biasa", "tangan-kedip", "tangan-biasa", "tangan-biasa", "tangan-biasa",
          "tangan-kedip", "tangan-biasa", "tangan-biasa", "tangan-biasa", "tangan-kedip"},
         loops},
        {"hello, track 2", true, 2,
         {"tangan-mangap", "tangan-biasa", "tangan-kedip", "tangan-biasa", "tangan-biasa", "tangan-biasa",
          "tangan-kedip"},
         {false, false, false, true, true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        starts.Forget();
        GuideAnimationController* guide = AddGuide(true);
        guide->defaultTrack = c.track;
        Frame(kFrame); // the guide takes its animation state
        clock += kFrame;
        const double started = clock;
        if (c.hello) {
            guide->StartHelloSequences();
        } else {
            guide->StartSpeakSequences();
        }
        WatchStarts(c.expected);
        EXPECT_EQ(Names(), c.expected);
        ASSERT_EQ(played.size(), c.loops.size());
        for (size_t i = 0; i < played.size(); ++i) {
            EXPECT_EQ(played[i].track, c.track) << i;
            EXPECT_EQ(played[i].loop, c.loops[i]) << i << ": " << played[i].name;
        }
        EXPECT_LE(played.front().at - started, kFrame * 1.01) << "the line starts in the next frame";
        ExpectBackToBack();
        guide->object().SetActive(false);
    }
}

TEST_F(GuideAnimationControllerTest, HelloSaysSoInTheLogWhenStartedAndWhenItsSequenceBegins) {
    GuideAnimationController* guide = AddGuide(true);
    LogCapture log;
    guide->StartHelloSequences();
    EXPECT_EQ(log.lines, (std::vector<std::string>{"Start Hello", "Hello is started"}));
    guide->StartSpeakSequences();
    Watch(1.0);
    EXPECT_EQ(log.lines.size(), 2u) << "speaking writes nothing";
}

TEST_F(GuideAnimationControllerTest, AHelloStartedBeforeTheStateExistsWaitsThenPlaysInFull) {
    struct Case {
        const char* name;
        bool withData;    // the figure has its skeleton from the start
        double waitFirst; // seconds run before the figure gets its skeleton
    };
    const Case cases[] = {
        {"before the guide first became active", true, 0.0},
        {"while the figure has no skeleton yet", false, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        starts.Forget();
        GuideAnimationController* guide = AddGuide(c.withData);
        EXPECT_EQ(guide->animationState(), nullptr);
        guide->StartHelloSequences();
        Watch(c.waitFirst);
        EXPECT_TRUE(played.empty());
        if (!c.withData) {
            EXPECT_EQ(engine.routines().Count(), 1u) << "still waiting, not given up";
            figure->SetData(GuideData());
        }
        const double given = clock;
        WatchStarts({"tangan-mangap", "tangan-biasa", "tangan-kedip"});
        ASSERT_EQ(Names(), (std::vector<std::string>{"tangan-mangap", "tangan-biasa", "tangan-kedip"}));
        EXPECT_NEAR(played.front().at, given + kFrame, kTolerance);
        ExpectBackToBack();
        guide->object().SetActive(false);
    }
}

TEST_F(GuideAnimationControllerTest, ANewLineCutsTheRunningSequenceShortAndOnlyOneSequenceEverRuns) {
    struct Case {
        const char* name;
        bool firstHello;
        double after; // seconds into the first sequence when the second line comes
        bool secondHello;
        std::vector<std::string> expected; // everything played, both lines and the last one's loop
    };
    const Case cases[] = {
        {"hello during a line", false, 0.2, true, {"idle-mangap", "tangan-mangap", "tangan-biasa", "tangan-kedip"}},
        {"a line during the hand loop", true, 0.7, false,
         {"tangan-mangap", "tangan-biasa", "idle-mangap", "idle-biasa", "idle-kedip"}},
        {"a line straight after a line", false, 0.1, false, {"idle-mangap", "idle-mangap", "idle-biasa", "idle-kedip"}},
        {"two calls in the same frame", true, 0.0, false, {"idle-mangap", "idle-biasa", "idle-kedip"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        starts.Forget();
        mostRoutines = 0;
        GuideAnimationController* guide = AddGuide(true);
        Frame(kFrame);
        clock += kFrame;
        c.firstHello ? guide->StartHelloSequences() : guide->StartSpeakSequences();
        Watch(c.after);
        c.secondHello ? guide->StartHelloSequences() : guide->StartSpeakSequences();
        const double second = clock;
        const size_t before = played.size();
        // The second line and its loop up to the blink; an old sequence still running would put its
        // own plays in between.
        const std::vector<std::string> tail(c.expected.begin() + static_cast<long>(before), c.expected.end());
        WatchStarts(tail);
        EXPECT_EQ(Names(), c.expected);
        ASSERT_GT(played.size(), before);
        EXPECT_LE(played[before].at - second, kFrame * 1.01) << "the second line starts at once";
        // A sequence is one routine and the play it waits on.
        EXPECT_LE(mostRoutines, 2u);
        guide->object().SetActive(false);
    }
}

TEST_F(GuideAnimationControllerTest, AGuideThatCannotPlayWarnsOnceAndStandsStill) {
    struct Case {
        const char* name;
        const char* mangap;
        int track;
        const char* warning;
    };
    const Case cases[] = {
        {"unknown talking animation", "bicara", 0, "no animation \"bicara\""},
        {"no such track", "idle-mangap", 16, "track 16 does not exist"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        played.clear();
        starts.Forget();
        GuideAnimationController* guide = AddGuide(true);
        guide->idleMangap = c.mangap;
        guide->tanganMangap = c.mangap;
        guide->defaultTrack = c.track;
        LogCapture log;
        guide->StartSpeakSequences();
        Watch(0.5);
        guide->StartHelloSequences();
        Watch(2.0);
        EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                                [](const std::string& line) { return line.rfind("W: ", 0) == 0; }),
                  1);
        EXPECT_TRUE(log.Contains(c.warning));
        EXPECT_TRUE(played.empty());
        EXPECT_EQ(engine.routines().Count(), 0u);
        guide->object().SetActive(false);
    }
}

} // namespace
} // namespace lumo::testing
