// The real play scene, built headless from data/ with a manual clock and a store in a temporary
// folder, tapped by path the way automation scripts tap it.
#include "PlayRun.h"

#include "platform/ui/Image.h"
#include "presentation/SfxManager.h"
#include "tower/TowerSkinChanger.h"

#include <gtest/gtest.h>

#include <optional>

namespace lumo {
namespace {

class PlaySceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.Path().empty());
        run.emplace(folder.Path());
        // Start-up: the load, the tower's reset and the first money refresh.
        run->Frames(3);
    }
    void TearDown() override { run.reset(); }

    TempFolder folder;
    std::optional<PlayRun> run;
};

TEST_F(PlaySceneTest, EveryPathScriptsRelyOnExists) {
    ASSERT_TRUE(run->recipe->loadError().empty()) << run->recipe->loadError();
    std::vector<std::string> paths = {
        "play/header/money",      "play/header/buyAmount",         "play/header/buyAmount/label",
        "play/header/diamonds",   "play/tower/roof/hire/level",    "play/tower/roof/hire/upgrade",
        "play/footer/info",       "play/footer/shop",              "play/footer/renovation",
    };
    for (int n = 1; n <= PlayScene::kFloorCount; ++n) {
        const std::string floor = "play/tower/floor-" + std::to_string(n);
        for (const char* part : {"", "/door/firstBuy", "/generate", "/buy", "/buy/price", "/level", "/earnings",
                                 "/hire/level", "/hire/upgrade", "/multiplierPopUp"}) {
            paths.push_back(floor + part);
        }
    }
    for (const std::string& path : paths) EXPECT_NE(run->Find(path), nullptr) << path;
    // The money display's main label holds the amount.
    EXPECT_EQ(run->Text("play/header/money").rfind("Rp", 0), 0u) << run->Text("play/header/money");
    // All three footer tabs are offered.
    EXPECT_TRUE(run->Shown("play/footer/info"));
    EXPECT_TRUE(run->Shown("play/footer/shop"));
    EXPECT_TRUE(run->Shown("play/footer/renovation"));
}

TEST_F(PlaySceneTest, FloorsAreStackedFromTheRoofDownWithTheFirstLowest) {
    float previous = run->Find("play/tower/roof")->position().y;
    for (int n = PlayScene::kFloorCount; n >= 1; --n) {
        const float y = run->Find("play/tower/floor-" + std::to_string(n))->position().y;
        // Each band's position is its top edge: the one above it is exactly that band's height higher.
        EXPECT_NEAR(previous - y, n == PlayScene::kFloorCount ? PlayScene::kRoofHeight : PlayScene::kFloorHeight, 0.5f)
            << "floor " << n;
        previous = y;
    }
    EXPECT_LT(run->Find("play/tower/lobby")->position().y, previous);
}

TEST_F(PlaySceneTest, BuyAmountButtonCyclesThroughTheAmounts) {
    EXPECT_EQ(run->Text("play/header/buyAmount/label"), "+1");
    EXPECT_EQ(run->Text("play/tower/floor-3/buy/amount"), "+1");
    struct Press {
        const char* header;
        const char* floor;
    };
    const Press presses[] = {{"+10", "+10"}, {"+100", "+100"}, {"MAKS", nullptr}, {"+1", "+1"}};
    for (const Press& press : presses) {
        ASSERT_TRUE(run->Tap("play/header/buyAmount"));
        EXPECT_EQ(run->Text("play/header/buyAmount/label"), press.header);
        if (press.floor != nullptr) {
            EXPECT_EQ(run->Text("play/tower/floor-3/buy/amount"), press.floor) << press.header;
        }
    }
}

TEST_F(PlaySceneTest, ClosedDoorsOfferTheFirstFloorFreeAndPriceTheOthers) {
    ASSERT_EQ(run->FloorOfOrder(1).owned, 0);
    EXPECT_TRUE(run->Shown("play/tower/floor-1/door/firstBuy"));
    EXPECT_EQ(run->Text("play/tower/floor-1/door/firstBuy/price"), "GRATIS");
    EXPECT_EQ(run->Text("play/tower/floor-2/door/firstBuy/price").rfind("Rp", 0), 0u)
        << run->Text("play/tower/floor-2/door/firstBuy/price");
    // Closed floors keep their panel hidden behind the doors.
    EXPECT_FALSE(run->Shown("play/tower/floor-1/panel"));
    EXPECT_FALSE(run->Shown("play/tower/floor-1/hire"));
}

TEST_F(PlaySceneTest, FirstBuyOpensFloorOneAndBroadcastingEarnsMoney) {
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    const Floor& first = run->FloorOfOrder(1);
    EXPECT_EQ(first.owned, 1);
    EXPECT_EQ(run->Money(), 0.0) << "the first level of the first floor is free";
    run->Wait(0.5); // the doors slide apart
    EXPECT_FALSE(run->Shown("play/tower/floor-1/door/firstBuy"));
    EXPECT_TRUE(run->Shown("play/tower/floor-1/panel"));
    EXPECT_EQ(run->Text("play/tower/floor-1/level"), "1");
    // Opening the floor started its first cycle; it pays once and waits for a tap.
    const double cycle = static_cast<double>(first.Duration());
    run->Wait(cycle + 0.3);
    const double oneCycle = first.GetGeneratedCurrency(true);
    ASSERT_GT(oneCycle, 0.0);
    EXPECT_DOUBLE_EQ(run->Money(), oneCycle);
    run->Wait(cycle * 2.0);
    EXPECT_DOUBLE_EQ(run->Money(), oneCycle) << "without a host the floor waits for a tap";
    ASSERT_TRUE(run->Tap("play/tower/floor-1/generate"));
    run->Wait(cycle + 0.3);
    EXPECT_DOUBLE_EQ(run->Money(), 2.0 * oneCycle);
    // The header shows it within the tower's 0.2 s refresh.
    EXPECT_EQ(run->Text("play/header/money"), "Rp" + std::to_string(static_cast<int>(2.0 * oneCycle)));
}

TEST_F(PlaySceneTest, HireButtonShowsItsUpgradeFaceAndHiresAHostThatRunsTheFloor) {
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    run->Wait(0.5);
    ASSERT_TRUE(run->Shown("play/tower/floor-1/hire/level"));
    EXPECT_FALSE(run->Shown("play/tower/floor-1/hire/upgrade"));
    EXPECT_EQ(run->Text("play/tower/floor-1/hire/level"), "-");
    DataManager::Instance()->localSave.primaryCurrency->amount = 1e9;
    ASSERT_TRUE(run->Tap("play/tower/floor-1/hire/level"));
    ASSERT_TRUE(run->Shown("play/tower/floor-1/hire/upgrade"));
    ASSERT_TRUE(run->Tap("play/tower/floor-1/hire/upgrade"));
    const Floor& first = run->FloorOfOrder(1);
    ASSERT_NE(first.host, nullptr);
    EXPECT_EQ(first.host->level, 1);
    EXPECT_TRUE(first.host->working);
    EXPECT_TRUE(run->Shown("play/tower/floor-1/staff/host"));
    // With a host the floor keeps earning without a tap.
    const double before = run->Money();
    run->Wait(static_cast<double>(first.Duration()) * 3.0 + 0.3);
    EXPECT_GE(run->Money() - before, 3.0 * first.GetGeneratedCurrency(true) * 0.999);
    // Untouched, the level face comes back after its five seconds and shows the level.
    run->Wait(5.5);
    EXPECT_TRUE(run->Shown("play/tower/floor-1/hire/level"));
    EXPECT_FALSE(run->Shown("play/tower/floor-1/hire/upgrade"));
    EXPECT_EQ(run->Text("play/tower/floor-1/hire/level"), "LV 1");
}

TEST_F(PlaySceneTest, ClosedDoorsKeepTapsFromWhatIsBehindThem) {
    // The first floor's buy button would open it for nothing without the doors parting.
    EXPECT_FALSE(run->Tap("play/tower/floor-1/buy"));
    EXPECT_FALSE(run->Tap("play/tower/floor-1/generate"));
    EXPECT_EQ(run->FloorOfOrder(1).owned, 0);
    EXPECT_TRUE(run->Shown("play/tower/floor-1/door/firstBuy"));
}

// Every part of the tower wears the skin: a closed floor's leaves and the underground as well as
// the fronts, the roof and the lobby.
TEST_F(PlaySceneTest, EveryPartOfTheTowerWearsTheChosenSkin) {
    TowerSkinChanger* changer = TowerSkinChanger::Instance();
    ASSERT_NE(changer, nullptr);
    const auto sprite = [&](const std::string& path) {
        SceneObject* o = run->Find(path);
        Image* image = o != nullptr ? o->GetComponent<Image>() : nullptr;
        return image != nullptr ? image->sprite() : "<no picture at " + path + ">";
    };
    for (int skin : {2, 1, 0}) {
        SCOPED_TRACE(skin);
        changer->ChangeSkin(skin, false);
        run->Frames(1);
        const std::string art = "art/tower/skin-" + std::to_string(skin) + "/";
        EXPECT_EQ(sprite("play/tower/floor-10/door/left"), art + "door-left.svg");
        EXPECT_EQ(sprite("play/tower/floor-10/door/right"), art + "door-right.svg");
        EXPECT_EQ(sprite("play/tower/underground"), art + "underground.svg");
        EXPECT_EQ(sprite("play/tower/lobby"), art + "lobby.svg");
    }
}

TEST_F(PlaySceneTest, SettingsSwitchTheSoundAndRememberIt) {
    ASSERT_TRUE(run->Tap("play/header/settings"));
    run->Wait(0.2); // the stack slides in
    ASSERT_TRUE(run->Shown("play/globalPopUp/settingsPanel"));
    ASSERT_TRUE(run->Shown("play/globalPopUp/settingsPanel/sound/soundOnBtn"));
    ASSERT_TRUE(run->Tap("play/globalPopUp/settingsPanel/sound/soundOnBtn"));
    EXPECT_FALSE(SfxManager::Instance()->isOn);
    EXPECT_EQ(run->store->GetInt("sndsts", 1), 0);
    EXPECT_TRUE(run->Shown("play/globalPopUp/settingsPanel/sound/soundOffBtn"));
    EXPECT_FALSE(run->Shown("play/globalPopUp/settingsPanel/sound/soundOnBtn"));
    // Music is a switch of its own.
    EXPECT_EQ(run->store->GetInt("mscsts", 1), 1);
    ASSERT_TRUE(run->Tap("play/globalPopUp/settingsPanel/close"));
    run->Wait(0.2);
    EXPECT_FALSE(run->Shown("play/globalPopUp/settingsPanel"));
}

TEST_F(PlaySceneTest, TheNextLaunchFindsTheFloorOpenAndTheServiceGoesWithItsScene) {
    ASSERT_TRUE(run->Tap("play/tower/floor-1/door/firstBuy"));
    run->engine.SendPause(true); // the tower saves as the player leaves
    run.reset();
    EXPECT_EQ(DataManager::Instance(), nullptr) << "the scene's game state service outlived it";

    run.emplace(folder.Path());
    run->Frames(3);
    EXPECT_EQ(run->FloorOfOrder(1).owned, 1);
    EXPECT_FALSE(run->Shown("play/tower/floor-1/door/firstBuy"));
    EXPECT_TRUE(run->Shown("play/tower/floor-1/panel"));
    EXPECT_EQ(run->Text("play/tower/floor-1/level"), "1");
}

TEST(PlaySceneLoad, UnreadableDataShowsWhyInsteadOfATower) {
    TempFolder save, data;
    ASSERT_FALSE(save.Path().empty());
    PlayRun broken(save.Path(), data.Path());
    broken.Frames(2);
    EXPECT_FALSE(broken.recipe->loadError().empty());
    EXPECT_EQ(broken.Find("play/tower"), nullptr);
    EXPECT_EQ(DataManager::Instance(), nullptr);
    EXPECT_EQ(broken.Text("play/loadError"), broken.recipe->loadError());
}

} // namespace
} // namespace lumo
