/*
 * Assembles the renovation screen in code, with no scene file, and runs it in a headless engine.
 * Build is the entry point: it stores the rating rows, loads the economy, lays out the scene and
 * steps one frame. BuildScene creates the panel and the manager first, because BuildTrack hangs
 * its objects on the one and writes its references into the other. The marker templates are only
 * handed over here; their builders run when the manager asks for markers. SetRatings works on the
 * save data alone and does not touch the scene.
 */
#include "renovation/ScreenFixture.h"

#include "economy/Currency.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilders.h"
#include "renovation/RatingDisplay.h"

#include <memory>
#include <sstream>

namespace lumo::test {

// The stream's default format keeps six significant digits, so milestones and effects should fit
// in that. RatingRow(150, 1, 2, 0.5) gives {"milestone":150,"type":1,"floororder":2,"effect":0.5}.
std::string RatingRow(double milestone, int type, int floororder, double effect) {
    std::ostringstream row;
    row << R"({"milestone":)" << milestone << R"(,"type":)" << type << R"(,"floororder":)" << floororder
        << R"(,"effect":)" << effect << "}";
    return row.str();
}

// Each floor gets its own pair of paths, so an assertion on a path shows both which floor and
// which of the two looks was picked: floor 2 has floor-2.svg and floor-2-grey.svg.
ScreenTest::ScreenTest() {
    for (int order = 1; order <= 3; ++order) {
        FloorAt(order).icon = "art/icons/floor-" + std::to_string(order) + ".svg";
        FloorAt(order).greyIcon = "art/icons/floor-" + std::to_string(order) + "-grey.svg";
    }
}

void ScreenTest::Build(std::initializer_list<std::string> rows, float trackBoxWidth) {
    tables.ratingUpgrades = Rows(rows);
    Load();
    BuildScene(trackBoxWidth);
    // The manager's Start reads its references in this step, so BuildScene must have assigned them
    // all before it.
    Frame();
}

void ScreenTest::SetRatings(double held, double next) {
    LocalSave& save = dm->localSave;
    save.currentRatings = held;
    save.lifetimeRatingBonus = 0.0;
    // 150 * sqrt(money / 10^15) stars come from money in all; `held` of them are received.
    const double fromMoney = (held + next) / 150.0;
    // Inverts the star formula. With 150 held and 150 next, fromMoney is 300 / 150 = 2 and the
    // money is 4e15; 150 * sqrt(4) gives back 300 stars, of which 150 are still to come.
    save.moneyTotalsOnLastPrestige = fromMoney * fromMoney * 1e15;
    // The whole sum sits in moneyTotalsOnLastPrestige, so the currency's own total is cleared to
    // add nothing to it.
    save.primaryCurrency->totalAmount = 0.0;
}

// The raw pointers collected here point into the heap-allocated Scene. Moving its unique_ptr into
// the engine leaves that object where it is, so they stay valid.
void ScreenTest::BuildScene(float trackBoxWidth) {
    auto scene = std::make_unique<Scene>("play");
    root = &scene->root();
    AddCanvas(*root);
    tabLayer = MakeStretchedObject(*root, "footerTabPopUp");
    panel = MakeRectObject(*tabLayer, "renovationPanel", {0.0f, 0.0f}, {660.0f, 1040.0f});
    manager = root->AddChild("services")->AddComponent<PrestigeManager>();
    manager->prestigePopUp = panel;
    // Both icon lists hold three entries in the same tower order, so one index finds a tower's
    // normal and disabled look.
    manager->towerIcons = {"art/renovation/tower-1.svg", "art/renovation/tower-2.svg", "art/renovation/tower-3.svg"};
    manager->disabledTowerIcons = {"art/renovation/tower-1-off.svg", "art/renovation/tower-2-off.svg",
                                   "art/renovation/tower-3-off.svg"};
    manager->ratingMarkerTemplate = MarkerTemplate(false);
    manager->towerMarkerTemplate = MarkerTemplate(true);
    manager->currentRatingText = AddLabel(*MakeRectObject(*panel, "currentRating", {0.0f, 400.0f}, {500.0f, 80.0f}), "", 28.0f);
    manager->upcomingRatingText = AddLabel(*MakeRectObject(*panel, "upcomingRating", {0.0f, 300.0f}, {500.0f, 80.0f}), "", 28.0f);
    BuildTrack(trackBoxWidth);
    SceneObject* confirm = MakeRectObject(*panel, "confirmPanel", {0.0f, 0.0f}, {600.0f, 640.0f});
    manager->confirmPanel = confirm;
    SceneObject* speedRow = MakeRectObject(*confirm, "speedRow", {0.0f, 100.0f}, {400.0f, 60.0f});
    manager->confirmProfitSpeedText = AddLabel(*MakeRectObject(*speedRow, "profitSpeed", {0.0f, 0.0f}, {200.0f, 60.0f}), "", 28.0f);
    manager->confirmUpcomingRatingText = AddLabel(*MakeRectObject(*confirm, "upcomingRating", {0.0f, 0.0f}, {400.0f, 60.0f}), "", 28.0f);
    confirm->SetActive(false);
    panel->SetActive(false);
    // Panel and layer are switched off separately, so the screen is visible only when both are
    // active.
    tabLayer->SetActive(false);
    engine.SetScene(std::move(scene));
}

void ScreenTest::BuildTrack(float trackBoxWidth) {
    trackBox = MakeRectObject(*panel, "trackBox", {0.0f, -100.0f}, {trackBoxWidth, 220.0f});
    track = AddScrollView(*MakeStretchedObject(*trackBox, "track"), false);
    // Without inertia the track does not glide on after a drag, so its position depends on the
    // input alone.
    track->inertia = false;
    auto* row = track->content->AddComponent<HorizontalLayoutGroup>();
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    track->content->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    SceneObject* bar = MakeRectObject(*track->content, "bar", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {0.0f, -60.0f}, {100.0f, 24.0f});
    // The bar shares its parent with the markers. Unless it opts out, the layout group would give
    // it a slot in the row and the content would grow by its width.
    bar->AddComponent<LayoutElement>()->ignoreLayout = true;
    manager->prestigeBar = AddImage(*bar, "art/renovation/bar-track.svg");
    manager->upcomingPrestigeBar = AddImage(*MakeStretchedObject(*bar, "upcoming"), "art/renovation/bar-upcoming.svg");
    manager->currentPrestigeBar = AddImage(*MakeStretchedObject(*bar, "current"), "art/renovation/bar-current.svg");
    manager->upcomingPrestigeBar->type = ImageType::Filled;
    manager->currentPrestigeBar->type = ImageType::Filled;
    manager->markerScroll = track;
}

// The lambda captures tower by value because it outlives this call. The bar must already be in the
// parent: with the bar alone the child count is 1 and the first name is marker-0.
PrestigeMarkerTemplate ScreenTest::MarkerTemplate(bool tower) {
    return {{kMarkerWidth, 200.0f}, [tower](SceneObject& parent) {
                // The bar is the content's first child; markers count from 0 after it.
                const std::string name = "marker-" + std::to_string(parent.children().size() - 1);
                SceneObject* at = MakeRectObject(parent, name, {0.0f, 0.0f}, {kMarkerWidth, 200.0f});
                auto* marker = at->AddComponent<PrestigeMarker>();
                marker->iconBackground = AddImage(*MakeRectObject(*at, "bg", {0.0f, 40.0f}, {120.0f, 120.0f}), "");
                marker->icon = AddImage(*MakeRectObject(*at, "icon", {0.0f, 40.0f}, {84.0f, 84.0f}), "");
                marker->iconName = AddLabel(*MakeRectObject(*at, "name", {0.0f, -20.0f}, {120.0f, 30.0f}), "", 18.0f);
                marker->iconText = AddLabel(*MakeRectObject(*at, "effect", {0.0f, -45.0f}, {120.0f, 30.0f}), "", 18.0f);
                marker->simpleRatingText = AddLabel(*MakeRectObject(*at, "goal", {0.0f, 90.0f}, {120.0f, 20.0f}), "", 16.0f);
                SceneObject* goal = MakeRectObject(*at, "goalDisplay", {0.0f, 70.0f}, {120.0f, 20.0f});
                marker->ratingText = goal->AddComponent<RatingDisplay>();
                marker->ratingText->mainText = AddLabel(*MakeRectObject(*goal, "main", {-20.0f, 0.0f}, {80.0f, 20.0f}), "", 16.0f);
                marker->ratingText->notationText = AddLabel(*MakeRectObject(*goal, "word", {40.0f, 0.0f}, {40.0f, 20.0f}), "", 14.0f);
                marker->milestoneMarker = MakeRectObject(*at, "dot", {0.0f, -60.0f}, {30.0f, 30.0f})->AddComponent<Toggle>();
                if (tower) {
                    at->AddChild(kTowerLook);
                    // The other labels start empty; this preset text lets a test tell a label the
                    // manager wrote from one it left alone.
                    marker->iconText->SetText("authored");
                }
                return marker;
            }};
}

} // namespace lumo::test
