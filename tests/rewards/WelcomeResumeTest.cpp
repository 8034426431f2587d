// The welcome-back screen on the tower's real pause and resume: an absence of 30 s offers nothing,
// 31 s does, and coming back from a rewarded advertisement raises no resume event, so nothing is
// offered however long the advertisement took.
#include "support/TowerTestFixture.h"

#include "rewards/WelcomeBackUIManager.h"
#include "services/GameEvent.h"

namespace lumo::test {
namespace {

class WelcomeResumeTest : public TowerTest {
protected:
    // The scene goes first, while the event its listener is registered with still exists.
    ~WelcomeResumeTest() override { run.reset(); }

    // A launch with the first studio run by its host (so it earns while the game is away) and the
    // welcome-back screen listening for the tower's resume event, as the play scene connects it.
    void LaunchWithWelcome() {
        Launch();
        Record(1).owned = 1;
        Record(1).host->level = 1;
        Record(1).host->working = true;
        SceneObject* holder = run->engine.scene()->root().AddChild("welcome");
        holder->SetActive(false);
        welcome = holder->AddComponent<WelcomeBackUIManager>();
        welcome->gameEvent = &resumed;
        welcome->onHasSaveReaction.Connect([this] { ++offers; });
        welcome->response.Connect([this] { ++answers; });
        holder->SetActive(true);
        tower().OnApplicationResumeEvent.Connect([this] { resumed.Raise(); });
        Frames(1);
    }

    // The game goes to the background for `seconds` and comes back.
    void Away(int64_t seconds) {
        run->engine.SendPause(true);
        clock.Advance(seconds);
        run->engine.SendPause(false);
    }

    GameEvent resumed{"OnApplicationResumeEvent"};
    WelcomeBackUIManager* welcome = nullptr;
    int offers = 0;
    int answers = 0;
};

TEST_F(WelcomeResumeTest, AnAbsenceOfThirtySecondsOffersNothingAndThirtyOneDoes) {
    LaunchWithWelcome();
    ASSERT_EQ(offers, 0) << "a first launch has no save to welcome back to";

    Away(30);
    EXPECT_EQ(Data().timePassed, 30);
    EXPECT_GT(Data().primaryCurrencyGeneratedWhileOffline, 0.0) << "the hosted studio earned meanwhile";
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(offers, 0);

    Away(31);
    EXPECT_EQ(Data().timePassed, 31);
    EXPECT_EQ(offers, 1);
}

TEST_F(WelcomeResumeTest, BackFromARewardedAdvertisementTheScreenIsNotOffered) {
    LaunchWithWelcome();
    adFlags[0].raised = true;
    Away(3'600);
    EXPECT_GT(Data().primaryCurrencyGeneratedWhileOffline, 0.0);
    EXPECT_TRUE(welcome->WelcomeBackCondition()) << "earnings wait, but this was no comeback";
    EXPECT_EQ(answers, 0) << "no resume event was raised";
    EXPECT_EQ(offers, 0);

    Away(3'600);
    EXPECT_EQ(offers, 1) << "the next ordinary return is welcomed";
}

} // namespace
} // namespace lumo::test
