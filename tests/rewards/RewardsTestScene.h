#pragma once
// A live headless scene for the welcome-back screen, the shop and the x3 boost, made by the play
// scene's own area builders over the shipped data: the game state service over a store in a
// temporary folder, the header and the footer, the pop-up stacks, the shop's, the boost's and the
// welcome back's panels, the notices, the coin shower and the ad layer on the test network.
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Clock.h"
#include "platform/services/TestAdNetwork.h"
#include "support/PlayAreasFixture.h"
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
        auto scene = std::make_unique<Scene>("play");
        root = &scene->root();
        AddCanvas(*root);
        areas.emplace(*root, ShippedData());
        services = &areas->Layers().services;
        data = &areas->Data().data;
        // The footer, the shop's and the boost's panels, the welcome back's panels on its stack
        // beside the phone's, as the layout steps make them; then the coin shower, wired as the
        // scene wires it. The shop, the boost and the welcome back are wired by the tests.
        areas->Footer();
        areas->ShopLayout();
        areas->BoostLayout();
        const WelcomePanels& panels = areas->WelcomeLayout();
        stack = &areas->Stacks().welcome;
        panelItem = &panels.welcome;
        resultItem = &panels.multiply;
        phone = &areas->Stacks().phoneUI;
        topBar = &areas->Layers().header;
        coins = &areas->Particles();
        // Something to show on the phone's stack, as the tutorial's phone would.
        SceneObject* phoneScreen = MakeRectObject(phone->Layer(), "screen", {0.0f, 0.0f}, {500.0f, 900.0f});
        phoneItem = phoneScreen->AddComponent<PopUpItem>();
        phoneScreen->SetActive(false);
        engine.SetScene(std::move(scene));
        Frames(1);
    }
    // The scene goes before the areas' store and handles.
    ~RewardsSceneTest() override {
        engine.SetScene(nullptr);
        engine.Step(kFrame);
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

    // The welcome back's controller, wired by the scene's own builder into the running scene (it
    // starts with the next frame); its reactions are also counted here.
    WelcomeBackUIManager& AddWelcome() {
        welcome = areas->WireWelcome();
        EXPECT_NE(welcome, nullptr) << "the shipped reward records were read";
        welcome->onHasSaveReaction.Connect([this] { ++offers; });
        welcome->onMultiplySuccess.Connect([this] { ++multiplied; });
        welcome->OnDiamondNotEnough.Connect([this] { ++diamondsShort; });
        welcome->onNotFinishWatchAd.Connect([this] { ++notFinished; });
        welcome->onBeginWatchAd.Connect([this] { ++adsBegun; });
        return *welcome;
    }

    // Long enough for the panel's leave (0.1 s delay + 0.1 s) and any stack slide to end.
    void Settle() { Seconds(0.5); }

    // The shipped data; the test network never fills, so no advertisement starts by itself.
    static PlayAreasSetup ShippedData() {
        PlayAreasSetup setup;
        setup.settings.testAds.fill = TestAdFill::Fails;
        return setup;
    }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    std::optional<PlayAreasFixture> areas;
    SceneObject* root = nullptr;
    SceneObject* services = nullptr;
    DataManagerComponent* data = nullptr;
    ParticleScript* coins = nullptr;

    // The welcome back's parts; its controller once AddWelcome has run.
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
