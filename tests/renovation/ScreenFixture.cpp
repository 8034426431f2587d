/*
 * Builds the renovation screen over a three-floor tower and exposes its parts to a test through
 * the fixture's pointers. Lay assembles everything in a scene the engine does not hold yet, then
 * hands it over; Build adds the first frame. SetRatings writes straight into the save behind `dm`,
 * so it needs one of them to have run.
 */
#include "renovation/ScreenFixture.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/Floor.h"
#include "economy/GameData.h"
#include "economy/RecordSet.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "scenes/RenovationWiring.h"
#include "support/EconomyFixture.h"

#include <memory>
#include <sstream>
#include <utility>

namespace lumo::test {

// The stream keeps its default six significant digits: a milestone of 1500000 is written as
// 1.5e+06, and 1234567 would be rounded to 1.23457e+06.
std::string RatingRow(double milestone, int type, int floororder, double effect) {
    std::ostringstream row;
    row << R"({"milestone":)" << milestone << R"(,"type":)" << type << R"(,"floororder":)" << floororder
        << R"(,"effect":)" << effect << "}";
    return row.str();
}

// Members are destroyed in reverse order, so `areas` would go before `engine`; the scene is
// therefore taken from the engine here, while `areas` still exists.
ScreenTest::~ScreenTest() {
    engine.SetScene(nullptr);
    engine.Step(1.0 / 60.0);
}

void ScreenTest::Build(std::initializer_list<std::string> rows) {
    Lay(rows);
    Frame();
}

void ScreenTest::Lay(std::initializer_list<std::string> rows) {
    auto scene = std::make_unique<Scene>("play");
    // Moving the unique_ptr into the engine later leaves the Scene at the same address, so this
    // pointer stays valid.
    root = &scene->root();
    AddCanvas(*root);
    areas.emplace(*root, SmallTower(rows));
    dm = &areas->Data().manager;
    const RenovationScreens& screens = areas->RenovationLayout();
    SceneObject& services = areas->Layers().services;
    childStack = &areas->Stacks().child;
    manager = &RenovationWiring::PlaceScreen(screens, services, &warning);
    tabLayer = &areas->Layers().footerTabPopUp;
    panel = &screens.panel.screen.object();
    track = &screens.panel.track.track;
    engine.SetScene(std::move(scene));
}

void ScreenTest::SetRatings(double held, double next) {
    LocalSave& save = dm->localSave;
    save.currentRatings = held;
    save.lifetimeRatingBonus = 0.0;
    // 150 * sqrt(money / 10^15) stars come from money in all; `held` of them are received.
    const double fromMoney = (held + next) / 150.0;
    // Inverts the square root: held 50 and next 100 give a share of 1 and money of 10^15, worth
    // 150 stars, or 100 beyond those held.
    save.moneyTotalsOnLastPrestige = fromMoney * fromMoney * 1e15;
    save.primaryCurrency->totalAmount = 0.0;
}

// Three floors with their icons, the test's rating rows and no other table.
PlayAreasSetup ScreenTest::SmallTower(std::initializer_list<std::string> rows) const {
    PlayAreasSetup setup;
    std::string error;
    std::optional<RecordSet> records = RecordSet::FromJson(TowerRecordsJson(3), &error);
    EXPECT_TRUE(records.has_value()) << error;
    // EXPECT_TRUE does not stop the function, so this return keeps an empty optional from being
    // dereferenced below.
    if (!records) return setup;
    // The icon paths must be set before the records are moved into the game data.
    for (const auto& floor : records->floors()) {
        const std::string order = std::to_string(floor->order);
        floor->icon = "art/icons/floor-" + order + ".svg";
        floor->greyIcon = "art/icons/floor-" + order + "-grey.svg";
    }
    BalanceTexts tables;
    tables.ratingUpgrades = Rows(rows);
    setup.game.emplace(GameData{std::move(*records), std::move(tables)});
    setup.now = 1000;
    return setup;
}

} // namespace lumo::test
