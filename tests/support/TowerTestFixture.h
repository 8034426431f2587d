/*
 * Starts, steps and restarts a live tower scene for tests derived from TowerTest. Launch ends the
 * previous run, reads the records afresh, puts the test's tables in and lets BuildScene assemble
 * the objects and note them in `parts`. Frames, Seconds and LongWait then drive engine and sound
 * together, while the accessors reach the running game through `parts`. They need a launch first,
 * and pointers taken from them end with the next one; store, clock, sound, ad flags and tutorial
 * carry over.
 */
#pragma once
// A headless play screen for the tower controller's tests: the shipped records and tables (the
// tables may be edited before a launch), the game state service over a store in a temporary
// folder that outlives each launch, and a live scene with the tower controller, a small view per
// floor (buy amount, pop-up, overlays, front, hire button), the roof with the global host and its
// hire button, the lobby and the underground. Picture sizes come from the shipped art unless a
// test names its own.
#include "support/FakeTutorial.h"
#include "support/TowerSceneFixture.h"

#include "economy/DataManagerComponent.h"
#include "platform/headless/NullRenderer.h"
#include "platform/input/Input.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "support/FakeServices.h"
#include "tower/BaseManager.h"
#include "tower/GlobalHostManager.h"
#include "tower/HireGlobalHostButton.h"
#include "tower/TowerSkinChanger.h"
#include "tower/TowerSkinRecords.h"

#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

namespace lumo::test {

// The headless renderer with picture sizes a test may set; others are read from the shipped art.
class SizedRenderer final : public NullRenderer {
public:
    SizedRenderer() : NullRenderer(LUMO_TEST_DATA_DIR, nullptr) {}
    Vector2 ImageSize(const std::string& image) override {
        // An entry wins by exact path, even one of size zero. The map belongs to one run's
        // renderer, so a test fills it after Launch, when the first frame has already run with the
        // shipped sizes.
        const auto it = sizes.find(image);
        return it != sizes.end() ? it->second : NullRenderer::ImageSize(image);
    }
    std::map<std::string, Vector2> sizes;
};

// The two faces of a hire button as the play screen builds them.
struct HireFaces {
    SceneObject* object = nullptr;
    Button* level = nullptr;
    Label* levelText = nullptr;
    Image* levelIcon = nullptr;
    Button* upgrade = nullptr;
    Image* upgradeIcon = nullptr;
    CurrencyDisplay* price = nullptr;
};

struct LaunchOptions {
    // A floor left out keeps its band in the column but has no FloorManager, so Controller fails
    // for it.
    std::set<int> controllers = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}; // floor orders that get a controller
    bool skinChanger = false;                                    // a TowerSkinChanger with the shipped skins
};

class TowerTest : public TowerSceneTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // The sum of the bands with ten floors: roof 260, floors 10 x 200, lobby 220 and underground
    // 200 make 2680. A change to a band's height or to the number of floors has to be matched
    // here.
    static constexpr float kTowerHeight = 2680.0f;

    // Called for its side effect of filling `tables`; the returned game is dropped because a
    // launch reads its own.
    TowerTest() { LoadShippedGame(); }
    ~TowerTest() override {
        // The scene goes while the store, clock, sound and flags it was given still exist, and
        // before the tutorial instance is cleared. That instance is static, so clearing it keeps
        // this test's tutorial from reaching the next test.
        run.reset();
        TutorialHooks::SetInstance(nullptr);
    }

    // A start of the play screen: the previous one (if any) is torn down first, the store and the
    // clock stay. Runs the first frame, in which every component starts.
    void Launch(const LaunchOptions& options = {}) {
        // The old scene must be gone before the new one is built over the same store; `parts` is
        // cleared with it so that no pointer to a destroyed object is left.
        run.reset();
        parts = {};
        run = std::make_unique<Run>();
        std::string error;
        // Read directly rather than through LoadShippedGame, which would overwrite the test's
        // edits in `tables`. Those are copied in below, so a later launch starts from them too.
        std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        // A failure leaves only Launch: the test body goes on with `parts` still empty.
        ASSERT_TRUE(game.has_value()) << error;
        game->tables = tables;
        auto scene = std::make_unique<Scene>("play");
        BuildScene(*scene, std::move(*game), options);
        // Moving the unique_ptr does not move the Scene itself, so the pointers BuildScene put
        // into `parts` stay good.
        run->engine.SetScene(std::move(scene));
        Frames(1);
    }

    void UseTutorial() { tutorial.Install(); }

    // The sound follows the engine by the same amount, so both keep one time. The manual `clock`
    // is not touched: a test that needs wall-clock time to pass moves it itself.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            run->engine.Step(kFrame);
            audio.Update(kFrame);
        }
    }
    // Rounds to the nearest frame: 0.5 s gives 30 frames even if the division lands just under 30,
    // while 0.008 s (0.48 of a frame) gives none.
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }
    // Long stretches in quarter-second frames.
    void LongWait(double seconds) {
        // Rounds up to whole steps: 0.6 s runs at 0, 0.25 and 0.5, which is three steps or 0.75 s.
        // Quarter seconds are exact in binary, so the count does not drift over a long wait.
        for (double done = 0.0; done < seconds; done += 0.25) {
            run->engine.Step(0.25);
            audio.Update(0.25);
        }
    }
    SizedRenderer& renderer() { return run->renderer; }

    DataManager& Data() const { return *parts.data->manager(); }
    // Orders start at 1 and the list at 0, so floor 3 is at index 2. An order outside the list
    // makes at() throw; 0 wraps to a huge index and throws too.
    Floor& Record(int order) const { return *Data().localSave.floors.at(static_cast<size_t>(order - 1)); }
    FloorManager* Controller(int order) const {
        // Found by the floor's order, not by position: with controllers {2, 5}, floor 5 is the
        // second entry.
        for (FloorManager* fm : tower().floorManagers) {
            if (fm->floor != nullptr && fm->floor->order == order) return fm;
        }
        // Every caller reaches through the controller: stop here, by name, rather than on null.
        ADD_FAILURE() << "no floor controller shows floor " << order;
        std::abort();
    }
    FloorHost& GlobalHost() const { return *Data().localSave.globalHost; }
    // A reference into the live save, so a test can set the balance by assigning to it.
    double& Money() const { return Data().localSave.primaryCurrency->amount; }
    TowerManager& tower() const { return *parts.tower; }
    float ScrollPosition() const { return parts.scroller->verticalNormalizedPosition(); }
    static bool Shown(const SceneObject* o) { return o != nullptr && o->activeInHierarchy(); }
    template <typename C>
    static bool Shown(const C* c) { return c != nullptr && c->object().activeInHierarchy(); }

    // What a launch built; pointers are valid until the next launch.
    struct Parts {
        DataManagerComponent* data = nullptr;
        SfxManager* sfx = nullptr;
        TowerSkinChanger* skinChanger = nullptr;
        TowerManager* tower = nullptr;
        ScrollView* scroller = nullptr;
        Label* buyAmount = nullptr;
        CurrencyDisplay* money = nullptr;
        GlobalHostManager* globalHost = nullptr;
        HireGlobalHostButton* roofButton = nullptr;
        HireFaces roofFaces;
        BaseManager* base = nullptr;
        SceneObject* lobby = nullptr;
        SceneObject* underground = nullptr;
        // Holds just the floors that got a controller; `[]` with another order would add an entry
        // of null pointers.
        std::map<int, HireFaces> floorFaces; // by floor order
    };

    // One start of the program: declared so the interface system goes before its engine.
    struct Run {
        Engine engine;
        Input input;
        SizedRenderer renderer;
        // Built from its three siblings, so they must be declared before it.
        UiSystem ui{engine, input, &renderer};
    };

    FakeTutorial tutorial{FakeTutorial::Installed::Later};
    FakeRewardedAdFlag adFlags[2];
    Parts parts;
    std::unique_ptr<Run> run;

private:
    static HireFaces AddHireFaces(SceneObject& parent, Vector2 at) {
        HireFaces faces;
        faces.object = MakeRectObject(parent, "hire", at, {160.0f, 72.0f});
        // Both faces have the same place and size in the holder and neither is hidden here; which
        // one shows is left to the hire button's component.
        faces.level = MakeButton(*faces.object, "level", {}, {160.0f, 72.0f}, "art/ui/hire-level.svg");
        faces.levelIcon = AddImage(*MakeRectObject(faces.level->object(), "icon", {-48.0f, 0.0f}, {50.0f, 50.0f}), "");
        faces.levelText = AddLabel(*MakeRectObject(faces.level->object(), "text", {26.0f, 0.0f}, {100.0f, 50.0f}), "", 26.0f);
        faces.upgrade = MakeButton(*faces.object, "upgrade", {}, {160.0f, 72.0f}, "art/ui/hire-upgrade.svg");
        faces.upgradeIcon = AddImage(*MakeRectObject(faces.upgrade->object(), "icon", {-48.0f, 0.0f}, {50.0f, 50.0f}), "");
        faces.price = AddDisplay(faces.upgrade->object(), "price", {26.0f, 0.0f});
        return faces;
    }

    // Either kind of hire button onto its faces.
    static void Wire(HireButtonFaces& button, const HireFaces& faces) {
        button.levelButton = faces.level;
        button.levelImage = faces.level->targetImage;
        button.levelHostIcon = faces.levelIcon;
        button.levelText = faces.levelText;
        button.upgradeButton = faces.upgrade;
        button.upgradeImage = faces.upgrade->targetImage;
        button.upgradeHostIcon = faces.upgradeIcon;
        button.upgradeDisplay = faces.price;
        button.availableLevelState = {"art/ui/hire-level.svg", "", "art/ui/hire-level.svg", ""};
        button.unavailableLevelState = {"art/ui/hire-level-off.svg", "", "art/ui/hire-level-off.svg", ""};
        button.availableUpgradeState = {"art/ui/hire-upgrade.svg", "", "art/ui/hire-upgrade.svg", ""};
        button.unavailableUpgradeState = {"art/ui/hire-upgrade-off.svg", "", "", "art/ui/hire-upgrade-off.svg"};
    }

    static SceneObject* Band(SceneObject& tower, const std::string& name, float height) {
        // Anchored to the parent's top edge. The column controls the width but not the height, so
        // `height` is what the layout keeps.
        return MakeRectObject(tower, name, {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {720.0f, height});
    }

    void BuildScene(Scene& scene, GameData game, const LaunchOptions& options) {
        SceneObject& root = scene.root();
        AddCanvas(root);
        // The game state service is listed first: it loads before the tower controller starts.
        SceneObject* services = root.AddChild("services");
        // `game` is moved from after this line; the builders below read the records through
        // parts.data.
        parts.data = services->AddComponent<DataManagerComponent>(*store, clock, std::move(game));
        parts.sfx = services->AddComponent<SfxManager>(audio, *store);
        GiveClips(*parts.sfx);

        SceneObject* header = MakeRectObject(root, "header", {0.0f, 580.0f}, {720.0f, 120.0f});
        parts.money = AddDisplay(*header, "money", {0.0f, 0.0f});
        parts.buyAmount = AddLabel(*MakeRectObject(*header, "buyAmount", {250.0f, 0.0f}, {140.0f, 60.0f}), "", 28.0f);

        // The window is 800 tall over a column of 2680, so 1880 units lie outside it and there is
        // something to scroll.
        SceneObject* view = MakeRectObject(root, "towerView", {0.0f, 0.0f}, {720.0f, 800.0f});
        SceneObject* towerObject =
            MakeRectObject(*view, "tower", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {}, {0.0f, kTowerHeight});
        auto* column = towerObject->AddComponent<VerticalLayoutGroup>();
        column->controlChildWidth = true;
        column->controlChildHeight = false;
        column->childForceExpandHeight = false;
        parts.scroller = towerObject->AddComponent<ScrollView>();
        parts.scroller->content = towerObject;
        parts.scroller->viewport = view;
        // Must exist before the roof, the floors and the base are built, since their builders link
        // to parts.tower.
        parts.tower = towerObject->AddComponent<TowerManager>();
        parts.tower->towerScroller = parts.scroller;
        parts.tower->currencyText = parts.money;
        parts.tower->globalNextBuyText = parts.buyAmount;
        parts.tower->floorsParent = towerObject;
        parts.tower->rewardedAdFlags = {&adFlags[0], &adFlags[1]};
        if (options.skinChanger) AddSkinChanger(*towerObject);

        BuildRoof(*towerObject);
        const std::vector<std::unique_ptr<Floor>>& records = parts.data->records().floors();
        // The column runs from the roof down, so the highest floor comes first.
        for (auto it = records.rbegin(); it != records.rend(); ++it) {
            // Made with or without a controller, so the column's height and the floors' places do
            // not depend on the options.
            SceneObject* f = Band(*towerObject, "floor-" + std::to_string((*it)->order), 200.0f);
            if (options.controllers.count((*it)->order) != 0) BuildFloor(*f, **it);
        }
        // BuildFloor appended the controllers from the top down; the tower gets them lowest first.
        // Pushed as 3, 2, 1, they end as 1, 2, 3.
        std::reverse(parts.tower->floorManagers.begin(), parts.tower->floorManagers.end());
        BuildBase(*towerObject);
    }

    void AddSkinChanger(SceneObject& towerObject) {
        parts.skinChanger = towerObject.AddComponent<TowerSkinChanger>(*store);
        parts.skinChanger->towerManager = parts.tower;
        std::string error;
        std::optional<std::vector<TowerSkin>> skins =
            TowerSkinRecords::LoadFile(std::string(LUMO_TEST_DATA_DIR) + "/" + kTowerSkinsFile, &error);
        // A failure leaves only this function: the rest of the scene is still built, without the
        // shipped skins.
        ASSERT_TRUE(skins.has_value()) << error;
        parts.skinChanger->towerSkins = std::move(*skins);
    }

    void BuildRoof(SceneObject& towerObject) {
        SceneObject* roof = Band(towerObject, "roof", 260.0f);
        parts.globalHost = roof->AddComponent<GlobalHostManager>();
        parts.globalHost->towerManager = parts.tower;
        // Points at the record inside the data component, not at a copy, so a change made through
        // either is seen by both.
        parts.globalHost->globalHost = &parts.data->records().globalHost();
        parts.globalHost->roof = AddImage(*MakeRectObject(*roof, "picture", {}, {720.0f, 260.0f}), "art/tower/skin-0/roof.svg");
        SceneObject* host = MakeRectObject(*roof, "host", {40.0f, -100.0f}, {120.0f, 160.0f});
        auto* figure = host->AddComponent<SkeletonFigure>();
        figure->SetData(skeleton);
        auto* controller = host->AddComponent<FigureAnimationController>();
        controller->figure = figure;
        controller->floorRect = roof;
        // Starts hidden, like the roof's hire button and overlay below, so a test that finds it
        // shown knows the running scene did it.
        host->SetActive(false);
        parts.globalHost->host = controller;
        SceneObject* fence = MakeRectObject(*roof, "fence", {0.0f, -88.0f}, {720.0f, 40.0f});
        parts.globalHost->fence = AddImage(*fence, "art/tower/skin-0/fence.svg");
        parts.roofFaces = AddHireFaces(*roof, {165.0f, -59.0f});
        parts.roofButton = parts.roofFaces.object->AddComponent<HireGlobalHostButton>();
        parts.roofButton->globalHostManager = parts.globalHost;
        parts.roofButton->availableHostSprite = "art/icons/host-0.svg";
        parts.roofButton->unavailableHostSprite = "art/icons/host-0-grey.svg";
        Wire(*parts.roofButton, parts.roofFaces);
        parts.roofFaces.object->SetActive(false);
        parts.globalHost->hireHostButton = parts.roofButton;
        parts.tower->globalHostManager = parts.globalHost;
        parts.tower->roofTopOverlay = MakeStretchedObject(*roof, "overlay");
        parts.tower->roofTopOverlay->SetActive(false);
    }

    void BuildFloor(SceneObject& f, Floor& record) {
        auto* fm = f.AddComponent<FloorManager>();
        fm->floor = &record;
        fm->towerManager = parts.tower;
        fm->floorSkin = AddImage(*MakeStretchedObject(f, "front"), "art/tower/skin-0/front-closed.svg");
        fm->nextBuyText = AddLabel(*MakeRectObject(f, "amount", {250.0f, -40.0f}, {100.0f, 24.0f}), "", 20.0f);
        // White at alpha 0: the object is active but invisible until its colour changes.
        fm->milestoneOverlay = AddImage(*MakeStretchedObject(f, "flash"), "", Color{1.0f, 1.0f, 1.0f, 0.0f});
        fm->multiplierPopUp = AddLabel(*MakeRectObject(f, "multiplierPopUp", {0.0f, 0.0f}, {300.0f, 60.0f}), "", 40.0f);
        fm->multiplierPopUp->object().SetActive(false);
        fm->floorOverlay = MakeStretchedObject(f, "dim-floor");
        fm->baseOverlay = MakeStretchedObject(f, "dim-base");
        fm->buyButtonOverlay = MakeStretchedObject(f, "dim-buy");
        for (SceneObject* dim : {fm->floorOverlay, fm->baseOverlay, fm->buyButtonOverlay}) dim->SetActive(false);
        HireFaces faces = AddHireFaces(f, {-250.0f, 40.0f});
        auto* button = faces.object->AddComponent<HireHostButton>();
        button->floorManager = fm;
        Wire(*button, faces);
        // Floor and button point at each other, so a test that swaps one has to set both links.
        fm->hireHostButton = button;
        parts.floorFaces[record.order] = faces;
        parts.tower->floorManagers.push_back(fm);
    }

    void BuildBase(SceneObject& towerObject) {
        parts.lobby = Band(towerObject, "lobby", 220.0f);
        parts.base = parts.lobby->AddComponent<BaseManager>();
        parts.base->towerManager = parts.tower;
        parts.base->lobby = AddImage(*parts.lobby, "art/tower/skin-0/lobby.svg");
        parts.tower->baseManager = parts.base;
        parts.tower->baseOverlay = MakeStretchedObject(*parts.lobby, "overlay");
        parts.tower->baseOverlay->SetActive(false);
        parts.underground = Band(towerObject, "underground", 200.0f);
        AddImage(*parts.underground, "art/tower/skin-0/underground.svg");
        // The underground has no manager of its own, so its overlay hangs directly on the tower
        // controller, as the roof's and the lobby's do.
        parts.tower->undergroundOverlay = MakeStretchedObject(*parts.underground, "overlay");
        parts.tower->undergroundOverlay->SetActive(false);
    }
};

} // namespace lumo::test
