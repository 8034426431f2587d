#pragma once
// A live headless scene for the welcome-back screen, the shop and the x3 boost: the game state
// service on the shipped records over a store in a temporary folder, the coin shower, and a
// welcome-back screen laid out the way the play scene lays it (its panel and result panel on one
// pop-up stack, the phone's stack beside it, the money displays and a top bar), with its reactions
// wired as the scene wires them.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "rewards/WelcomeBackUIManager.h"
#include "services/GameEvent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>

namespace lumo::test {

class RewardsSceneTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    RewardsSceneTest() {
        store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
        auto scene = std::make_unique<Scene>("play");
        root = &scene->root();
        AddCanvas(*root);
        std::string error;
        std::optional<GameData> game = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        EXPECT_TRUE(game.has_value()) << error;
        // Listed first, as in the play scene: it loads before anything else starts.
        services = root->AddChild("services");
        data = services->AddComponent<DataManagerComponent>(*store, clock, std::move(*game));
        coins = services->AddComponent<ParticleScript>();
        engine.SetScene(std::move(scene));
        Frames(1);
    }

    DataManager& Data() const { return *data->manager(); }
    double Money() const { return Data().localSave.primaryCurrency->amount; }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }
    void Seconds(double seconds) { Frames(static_cast<int>(std::lround(seconds / kFrame))); }

    // What a load after an absence leaves in the game state.
    void ComeBack(int32_t secondsAway, double earned, bool saved = true) {
        Data().hasSaves = saved;
        Data().timePassed = secondsAway;
        Data().primaryCurrencyGeneratedWhileOffline = earned;
    }

    // A money display: its number and its magnitude word.
    static CurrencyDisplay* AddDisplay(SceneObject& parent, const std::string& name, Vector2 at) {
        SceneObject* holder = MakeRectObject(parent, name, at, {300.0f, 50.0f});
        auto* display = holder->AddComponent<CurrencyDisplay>();
        display->mainText = AddLabel(*MakeRectObject(*holder, "main", {-50.0f, 0.0f}, {180.0f, 50.0f}), "", 30.0f);
        display->notationText = AddLabel(*MakeRectObject(*holder, "word", {90.0f, 0.0f}, {110.0f, 50.0f}), "", 24.0f);
        return display;
    }

    // The welcome-back screen, added to the running scene (it starts with the next frame). Its
    // reactions are wired as the play scene wires them and counted.
    WelcomeBackUIManager& AddWelcome() {
        SceneObject* stackLayer = MakeStretchedObject(*root, "welcomeStack");
        stack = root->AddChild("welcomeStack-manager")->AddComponent<PopUpManager>();
        stack->layer = stackLayer;
        SceneObject* panel = MakeRectObject(*stackLayer, "welcome", {0.0f, 0.0f}, {620.0f, 820.0f});
        panelItem = panel->AddComponent<PopUpItem>();
        SceneObject* result = MakeRectObject(*stackLayer, "result", {0.0f, 0.0f}, {620.0f, 600.0f});
        resultItem = result->AddComponent<PopUpItem>();
        panel->SetActive(false);
        result->SetActive(false);
        stackLayer->SetActive(false);
        SceneObject* phoneLayer = MakeStretchedObject(*root, "phoneStack");
        phone = root->AddChild("phoneStack-manager")->AddComponent<PopUpManager>();
        phone->layer = phoneLayer;
        SceneObject* phoneScreen = MakeRectObject(*phoneLayer, "screen", {0.0f, 0.0f}, {500.0f, 900.0f});
        phoneItem = phoneScreen->AddComponent<PopUpItem>();
        phoneScreen->SetActive(false);
        phoneLayer->SetActive(false);
        topBar = MakeRectObject(*root, "topBar", {0.0f, 600.0f}, {720.0f, 80.0f});

        welcome = services->AddComponent<WelcomeBackUIManager>();
        welcome->welcomeBackUI = panel;
        welcome->multiplyPopUp = result;
        welcome->timeText = AddLabel(*MakeRectObject(*panel, "time", {0.0f, 300.0f}, {500.0f, 50.0f}), "", 30.0f);
        welcome->moneyText = AddDisplay(*panel, "money", {0.0f, 200.0f});
        welcome->moneyTextX2 = AddDisplay(*panel, "moneyX2", {0.0f, 0.0f});
        welcome->moneyTextX5 = AddDisplay(*panel, "moneyX5", {0.0f, -200.0f});
        welcome->moneyResultText = AddDisplay(*result, "total", {0.0f, 0.0f});
        welcome->parentPopUp = stack;
        welcome->phoneUIPopUp = phone;
        welcome->topBar = topBar;
        welcome->particleScript = coins;
        welcome->diamondCost = 15;
        welcome->onHasSaveReaction.Connect([this] {
            ++offers;
            stack->ShowPopUp(panelItem);
            welcome->SetWelcomeText();
        });
        welcome->onMultiplySuccess.Connect([this] {
            ++multiplied;
            stack->ShowPopUp(resultItem);
        });
        welcome->OnDiamondNotEnough.Connect([this] { ++diamondsShort; });
        welcome->onNotFinishWatchAd.Connect([this] { ++notFinished; });
        welcome->onBeginWatchAd.Connect([this] { ++adsBegun; });
        return *welcome;
    }

    // Long enough for the panel's leave (0.1 s delay + 0.1 s) and any stack slide to end.
    void Settle() { Seconds(0.5); }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    ManualClock clock{1'800'000'000};
    GameEvent resumed{"OnApplicationResumeEvent"}; // outlives the scene's listeners
    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    SceneObject* root = nullptr;
    SceneObject* services = nullptr;
    DataManagerComponent* data = nullptr;
    ParticleScript* coins = nullptr;

    // The welcome-back screen's parts, once AddWelcome has run.
    WelcomeBackUIManager* welcome = nullptr;
    PopUpManager* stack = nullptr;
    PopUpItem* panelItem = nullptr;
    PopUpItem* resultItem = nullptr;
    PopUpManager* phone = nullptr;
    PopUpItem* phoneItem = nullptr;
    SceneObject* topBar = nullptr;
    int offers = 0;        // onHasSave
    int multiplied = 0;    // onMultiplySuccess
    int diamondsShort = 0; // OnDiamondNotEnough
    int notFinished = 0;   // onNotFinishWatchAd
    int adsBegun = 0;      // onBeginWatchAd
};

} // namespace lumo::test
