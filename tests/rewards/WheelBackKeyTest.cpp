// What the back key asks of the wheel, through the adapter the scene's builder puts on the wheel: the panels
// it reports, the prize it takes (and the prize panel it puts away), and the wheel it turns back.
#include "WheelFixture.h"
#include "presentation/BackButtonManager.h"
#include "rewards/WheelBackKey.h"

namespace lumo::test {
namespace {

class WheelBackKeyTest : public WheelTest {
protected:
    // The adapter is the one the scene's builder put on the header's wheel button.
    void SetUp() override {
        Launch();
        ASSERT_NE(backKey, nullptr);
        adapter = backKey;
        SceneObject& root = run->engine.scene()->root();
        back = root.AddChild("backKey")->AddComponent<BackButtonManager>();
        back->spinnerManager = adapter;
        Frames(1);
    }

    SpinnerTarget* adapter = nullptr;
    BackButtonManager* back = nullptr;
};

TEST_F(WheelBackKeyTest, ReportsThePanelsTheWheelShows) {
    struct Case {
        const char* name;
        bool wheelPanel;
        bool prizePanel;
    };
    const Case cases[] = {
        {"neither", false, false},
        {"the wheel alone", true, false},
        {"the prize over the wheel", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel->SetActive(c.wheelPanel);
        wheel->rewardPopUp->SetActive(c.prizePanel);
        EXPECT_EQ(adapter->IsSpinnerPopUpShown(), c.wheelPanel);
        EXPECT_EQ(adapter->IsRewardPopUpShown(), c.prizePanel);
    }
}

// The first press takes the prize and hides its panel, so the second finds the wheel alone and
// turns it back to rest instead of asking for the prize again.
TEST_F(WheelBackKeyTest, TheKeyTakesThePrizeHidesItsPanelThenResetsTheWheel) {
    const int id = SliceOf(SpinRewardType::Diamond);
    const int32_t owned = Data().localSave.ownedDiamond;
    const int32_t prize = record.slices[static_cast<size_t>(id)].rewardValue;
    SpinToTheEnd(id);
    ASSERT_TRUE(adapter->IsRewardPopUpShown());

    back->HandleBackKey();
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + prize);
    EXPECT_FALSE(wheel->rewardPopUp->activeSelf()) << "the prize panel goes with the prize";
    EXPECT_TRUE(Shown(panel)) << "the wheel's panel stays until the next press";
    ASSERT_GT(std::fabs(AngleBetween(wheel->rewardWheel->angle(), 0.0f)), 1.0f) << "the wheel rests on the prize";

    back->HandleBackKey();
    EXPECT_EQ(Data().localSave.ownedDiamond, owned + prize) << "paid once";
    for (Rigidbody2D* body : {wheel->rewardWheel, wheel->rewardPinWheel}) {
        EXPECT_FLOAT_EQ(body->angle(), 0.0f);
        EXPECT_FLOAT_EQ(body->angularVelocity(), 0.0f);
    }
}

} // namespace
} // namespace lumo::test
