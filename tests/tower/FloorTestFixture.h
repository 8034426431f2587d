/*
 * Builds a tower in code so that a test can change a floor's record, call its view or run frames,
 * and then read texts, colours and switches. The constructor loads the records; StartTower ties
 * them to a data manager, builds the views and runs the first frame, so tables and the tutorial
 * are set up before it. Afterwards a floor is reached by its order, and its view and its record
 * helpers share one Floor object. Time advances in fixed steps through Frames, which moves the
 * scene and then the audio by the same amount.
 */
#pragma once
// A headless tower for the floor tests: the shipped records and tables (tables may be replaced
// before Start), a game state service over a store in a temporary folder, and a live scene with the
// sound service, analytics, an inactive tower controller and one fully built view per floor.
#include "support/FakeTutorial.h"
#include "support/TowerSceneFixture.h"

#include "platform/services/AnalyticsService.h"
#include "presentation/SplitBar.h"
#include "services/AnalyticsManager.h"
#include "tower/MilestoneMarkerUIManager.h"
#include "tower/SlidingDoorController.h"

namespace lumo::test {

// Keeps the events the analytics manager sends, by name and first parameter value.
class RecordingAnalytics final : public AnalyticsService {
public:
    // Calls back at once, so whatever waits for the service has run before Initialise returns.
    void Initialise(std::function<void()> done) override { done(); }
    bool IsInitialised() const override { return true; }
    void ActivateApp() override {}
    // The number is added only when the first parameter holds an int64_t: an event "x" with first
    // value 5 is kept as "x 5", with a text value or none as "x". The optional double and later
    // parameters are dropped.
    void LogAppEvent(const std::string& name, std::optional<double>, const AnalyticsParameters& parameters) override {
        std::string line = name;
        if (!parameters.empty()) {
            if (const auto* value = std::get_if<int64_t>(&parameters.front().second)) line += " " + std::to_string(*value);
        }
        events.push_back(line);
    }
    std::vector<std::string> events;
};

class FloorTest : public TowerSceneTest {
protected:
    static constexpr float kStep = 1.0f / 64.0f; // sums of it are exact, so "3 s" is the 192nd step

    FloorTest() { game = LoadShippedGame(); }
    // Runs before the members are destroyed, so the hooks no longer point at the fake tutorial
    // when it goes.
    ~FloorTest() override { TutorialHooks::SetInstance(nullptr); }

    // Loads the game, builds the scene with a view for every floor and runs one frame (Start).
    void StartTower() {
        // The data manager receives the tables here, so a test that replaces them has to do it
        // before this call. The records are bound to the save before Start runs on it.
        dm = std::make_unique<DataManager>(*store, clock, tables);
        game->records.BindTo(dm->localSave);
        dm->Start();
        auto scene = std::make_unique<Scene>("play");
        SceneObject& root = scene->root();
        AddCanvas(root);
        sfx = root.AddComponent<SfxManager>(audio, *store);
        GiveClips(*sfx);
        sfx->spinnerStartSfx = AudioClip::FromSignal("spinner-start", Tone(Waveform::Sine, 440.0f, 0.05));
        analytics = root.AddComponent<AnalyticsManager>(analyticsService, *store);
        dm->services.analytics = analytics;
        // The tower controller is only a list here: its own start-up is not what these tests look at.
        SceneObject* towerObject = root.AddChild("tower-controller");
        // Switched off before the component is added, so the controller is at no time on an active
        // object.
        towerObject->SetActive(false);
        tower = towerObject->AddComponent<TowerManager>();
        SceneObject* floorsParent = MakeStretchedObject(root, "tower");
        // BuildFloor copies the tower pointer into each view, so the controller has to exist
        // before this loop. The views are kept in the order of the save's floor list, which View
        // relies on.
        for (Floor* record : dm->localSave.floors) {
            FloorManager* view = BuildFloor(*floorsParent, *record);
            tower->floorManagers.push_back(view);
            floors.push_back(view);
        }
        // Set before the first frame, because Frames reads its step length from here.
        engine.time().fixedDeltaTime = kStep;
        engine.SetScene(std::move(scene));
        Frames(1);
        // Every test starts from views that match their records and buy one level at a time.
        for (FloorManager* view : floors) {
            view->ResetState();
            view->SetNextBuy(1);
        }
    }

    // Called before StartTower when the first frame should already see the tutorial; without this
    // call the fake stays uninstalled.
    void UseTutorial() { tutorial.Install(); }

    // One frame per fixed step.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            engine.Step(static_cast<double>(engine.time().fixedDeltaTime));
            audio.Update(static_cast<double>(engine.time().fixedDeltaTime));
        }
    }
    // Rounds to the nearest whole step: 0.1 s is 6.4 steps, so 6 frames or 0.09375 s run; 1.2 s is
    // 76.8 steps, so 77 run.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds / engine.time().fixedDeltaTime + 0.5f)); }

    // Orders count from 1. Before StartTower, or for an order outside the list, at() throws; order
    // 0 becomes a huge index and throws too.
    FloorManager& View(int order) { return *floors.at(static_cast<size_t>(order - 1)); }
    // Goes through the view's own pointer, so a test changes the very record that the view shows.
    Floor& Record(int order) { return *View(order).floor; }
    FloorHost& HostOf(int order) { return *Record(order).host; }
    double& Money() { return dm->localSave.primaryCurrency->amount; }

    // A floor at `owned` levels with its base cycle set to `seconds`, its multipliers recomputed.
    Floor& Ready(int order, float seconds, int owned) {
        // Multipliers are recomputed after the level count is set, and the view is reset last so
        // that it shows the final numbers. The recompute covers all floors, but only this floor's
        // view is reset. Money stays as it was.
        Floor& floor = Record(order);
        floor.SetDuration(seconds);
        floor.owned = owned;
        floor.timer = 0.0f;
        dm->CalculateAllFloorMultipliers();
        View(order).ResetState();
        return floor;
    }

    // Looks at the object's own switch, not at its parents: a label switched on inside a hidden
    // panel still counts as shown. Null counts as hidden.
    static bool Shown(const Component* c) { return c != nullptr && c->object().activeSelf(); }
    static bool Shown(const SceneObject* o) { return o != nullptr && o->activeSelf(); }

    std::optional<GameData> game;
    FakeTutorial tutorial{FakeTutorial::Installed::Later};
    RecordingAnalytics analyticsService;
    std::unique_ptr<DataManager> dm;
    Engine engine; // after the records and the service: the scene goes first
    SfxManager* sfx = nullptr;
    AnalyticsManager* analytics = nullptr;
    TowerManager* tower = nullptr;
    std::vector<FloorManager*> floors;

private:
    // The three parts fill the 220 wide holder without a gap: left from -110 to -98, middle from
    // -98 to 98, right from 98 to 110.
    static SplitBar* AddBar(SceneObject& parent, const std::string& name, Vector2 at) {
        SceneObject* holder = MakeRectObject(parent, name, at, {220.0f, 16.0f});
        auto* bar = holder->AddComponent<SplitBar>();
        bar->leftImage = AddImage(*MakeRectObject(*holder, "left", {-104.0f, 0.0f}, {12.0f, 16.0f}), "");
        bar->midImage = AddImage(*MakeRectObject(*holder, "mid", {0.0f, 0.0f}, {196.0f, 16.0f}), "");
        bar->rightImage = AddImage(*MakeRectObject(*holder, "right", {104.0f, 0.0f}, {12.0f, 16.0f}), "");
        return bar;
    }

    FloorManager* BuildFloor(SceneObject& parent, Floor& record) {
        // Floors are 200 high and 200 apart, so neighbours touch without overlapping: order 1 sits
        // at -900, order 2 at -700.
        const float y = static_cast<float>(record.order) * 200.0f - 1100.0f;
        SceneObject* f = MakeRectObject(parent, "floor-" + std::to_string(record.order), {0.0f, y}, {720.0f, 200.0f});
        // The scene reaches the engine only after all views are built, so the fields below are
        // filled before the first frame runs.
        auto* fm = f->AddComponent<FloorManager>();
        fm->floor = &record;
        fm->towerManager = tower;
        fm->floorImage = AddImage(*MakeStretchedObject(*f, "picture"), "");
        fm->floorSkin = AddImage(*MakeStretchedObject(*f, "front"), "");
        fm->floorUiDisplay = MakeStretchedObject(*f, "ui");
        SceneObject& ui = *fm->floorUiDisplay;
        fm->floorNameText = AddLabel(*MakeRectObject(ui, "name", {-200.0f, 80.0f}, {300.0f, 30.0f}), "", 24.0f);
        fm->generateButton = MakeButton(ui, "generate", {-250.0f, 0.0f}, {96.0f, 96.0f}, "");
        fm->buyButton = MakeButton(ui, "buy", {250.0f, -60.0f}, {200.0f, 72.0f}, "");
        fm->buyButtonText = AddDisplay(fm->buyButton->object(), "price", {0.0f, -10.0f});
        fm->nextBuyText = AddLabel(*MakeRectObject(fm->buyButton->object(), "amount", {0.0f, 20.0f}, {100.0f, 24.0f}), "", 20.0f);
        fm->ownedCountText = AddLabel(*MakeRectObject(ui, "level", {-250.0f, -70.0f}, {80.0f, 24.0f}), "", 20.0f);
        fm->generateInSecondsText = AddLabel(*MakeRectObject(ui, "earnings", {0.0f, 40.0f}, {200.0f, 30.0f}), "", 24.0f);
        fm->longTimerText = AddLabel(*MakeRectObject(ui, "timer", {0.0f, 10.0f}, {200.0f, 24.0f}), "", 20.0f);
        fm->timerBar = AddBar(ui, "bar", {0.0f, -20.0f});
        fm->milestoneProgress = AddBar(ui, "milestones", {0.0f, -50.0f});
        // Six pips, one for each milestone of a tier. They are 18 wide and 20 apart, which leaves
        // 2 between them.
        for (int i = 0; i < 6; ++i) {
            SceneObject* pip = MakeRectObject(ui, "pip-" + std::to_string(i), {static_cast<float>(i) * 20.0f, -80.0f}, {18.0f, 18.0f});
            auto* marker = pip->AddComponent<MilestoneMarkerUIManager>();
            marker->indicator = AddImage(*MakeStretchedObject(*pip, "on"), "");
            fm->markers.push_back(marker);
        }
        // Red rises by an eighth per tier, from 0.125 to 1, so each of the eight colours is
        // different and exact, and a test can tell the tier from the colour.
        for (int t = 1; t <= 8; ++t) fm->tierColors.push_back(Color{static_cast<float>(t) / 8.0f, 0.5f, 0.25f, 1.0f});
        SceneObject* hire = MakeRectObject(ui, "hire", {150.0f, 40.0f}, {160.0f, 72.0f});
        fm->hireHostButton = hire->AddComponent<HireHostButton>();
        fm->hireHostButton->floorManager = fm;
        fm->hireHostButton->levelText = AddLabel(*MakeRectObject(*hire, "level", {0.0f, 0.0f}, {160.0f, 72.0f}), "", 24.0f);
        fm->idleOverlay = MakeRectObject(*f, "idle", {0.0f, 0.0f}, {96.0f, 96.0f});
        fm->idleOverlayContent = MakeStretchedObject(*fm->idleOverlay, "badge");
        // Starts fully transparent, so any alpha above 0 comes from a flash.
        fm->milestoneOverlay = AddImage(*MakeStretchedObject(*f, "flash"), "", Color{1.0f, 1.0f, 1.0f, 0.0f});
        fm->multiplierPopUp = AddLabel(*MakeRectObject(*f, "multiplierPopUp", {0.0f, 0.0f}, {300.0f, 60.0f}), "", 40.0f);
        fm->multiplierPopUp->object().SetActive(false);
        fm->revenuePopUp = AddDisplay(*f, "revenuePopUp", {0.0f, 30.0f});
        fm->revenuePopUp->object().SetActive(false);
        fm->floorOverlay = MakeStretchedObject(*f, "dim-floor");
        fm->baseOverlay = MakeStretchedObject(*f, "dim-base");
        fm->buyButtonOverlay = MakeStretchedObject(*f, "dim-buy");
        SceneObject* hostObject = MakeRectObject(*f, "host", {0.0f, -40.0f}, {120.0f, 160.0f});
        // A scale other than 1 lets the crew test notice crew members that do not take over the
        // host's size.
        hostObject->SetLocalScale({0.8f, 0.8f, 1.0f});
        auto* figure = hostObject->AddComponent<SkeletonFigure>();
        figure->SetData(skeleton);
        fm->host = hostObject->AddComponent<FigureAnimationController>();
        fm->host->figure = figure;
        fm->host->floorRect = f;
        fm->particleParent = MakeStretchedObject(*f, "particles");
        // The two bursts are hidden patterns placed beside particleParent, not in it, so that a
        // test can count the running bursts as its children.
        fm->coinParticle = MakeRectObject(*f, "coin-burst", {0.0f, 0.0f}, {32.0f, 32.0f});
        AddImage(*fm->coinParticle, "art/ui/particle-coin.svg");
        fm->coinParticle->SetActive(false);
        fm->moneyParticle = MakeRectObject(*f, "note-burst", {0.0f, 0.0f}, {40.0f, 24.0f});
        AddImage(*fm->moneyParticle, "art/ui/particle-note.svg");
        fm->moneyParticle->SetActive(false);
        SceneObject* door = MakeStretchedObject(*f, "door");
        auto* doors = door->AddComponent<SlidingDoorController>();
        doors->floorManager = fm;
        // Each door is 360 wide and centred 180 from the middle, so the closed pair meets at 0 and
        // covers the 720 wide floor.
        doors->SetDoors(AddImage(*MakeRectObject(*door, "left", {-180.0f, 0.0f}, {360.0f, 200.0f}), ""),
                        AddImage(*MakeRectObject(*door, "right", {180.0f, 0.0f}, {360.0f, 200.0f}), ""));
        doors->floorNameText = AddLabel(*MakeRectObject(*door, "plate", {0.0f, 40.0f}, {320.0f, 64.0f}), "", 28.0f);
        doors->firstBuyButton = MakeButton(*door, "firstBuy", {0.0f, -40.0f}, {200.0f, 72.0f}, "");
        doors->firstBuyMultibuyText =
            AddLabel(*MakeRectObject(doors->firstBuyButton->object(), "amount", {0.0f, 20.0f}, {100.0f, 24.0f}), "", 20.0f);
        doors->firstBuyText = AddDisplay(doors->firstBuyButton->object(), "price", {0.0f, -10.0f});
        fm->lockedOverlay = doors;
        return fm;
    }
};

} // namespace lumo::test
