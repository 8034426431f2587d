/*
 * Lays out the developer controls as a column of buttons on one layer and connects their taps to
 * debug components or to the game's data. The floors' read-outs are built first and the layer's
 * visibility is set last. The debug button never touches the read-outs itself: it goes through a
 * toggler holding the on and off events, and listeners on the services object pass those events to
 * the read-outs. The handlers run after the build has returned, so they capture pointers and
 * copies, not the inputs, and look up DataManager and TowerManager at each tap.
 */
#include "scenes/DeveloperPanelBuilder.h"

#include "debug/DebugCheatManager.h"
#include "debug/DebugToggler.h"
#include "debug/DeveloperPanelKey.h"
#include "debug/FPSDebug.h"
#include "debug/MultiplierDebug.h"
#include "debug/TimeJumpDebug.h"
#include "economy/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "rewards/DiamondManager.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "services/GameEventListener.h"
#include "services/SceneEvents.h"
#include "tower/TowerManager.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumo {
namespace {

constexpr float kColumnX = -250.0f;        // the panel's buttons down the left edge
constexpr float kTopY = 420.0f;
constexpr float kRowStep = 80.0f;
constexpr Vector2 kButtonSize{200.0f, 64.0f};
constexpr float kCaptionSize = 22.0f;
constexpr int32_t kDiamondCheat = 100;
constexpr Color kPanelButton{0.2f, 0.2f, 0.25f, 0.9f};

// A grey developer button in the column's row `row`, its tap connected.
Button* Row(SceneObject& column, const char* name, int row, const std::string& caption, std::function<void()> tap) {
    // Rows are 80 apart and buttons 64 tall, which leaves 16 between them. Row 0 sits at y 420 and
    // row 8 at 420 - 640 = -220; two buttons given one row would overlap.
    const Vector2 at{kColumnX, kTopY - kRowStep * static_cast<float>(row)};
    Button* button = MakeButton(column, name, at, kButtonSize, "", caption, kCaptionSize);
    if (Image* image = button->object().GetComponent<Image>()) image->SetColor(kPanelButton);
    button->onClick.Connect(std::move(tap));
    return button;
}

void RefreshDiamonds(const std::vector<DiamondManager*>& counters) {
    for (DiamondManager* counter : counters) {
        // Null entries are skipped, so the list may have gaps.
        if (counter != nullptr) counter->UpdateDisplay();
    }
}

// A listener on the holder that calls `response` whenever `event` is raised.
void Listen(SceneObject& holder, GameEvent& event, std::function<void()> response) {
    auto* listener = holder.AddComponent<GameEventListener>();
    // Only the event's address is kept, so the event must outlive the holder's listener.
    listener->gameEvent = &event;
    listener->response.Connect(std::move(response));
}

} // namespace

void DeveloperPanelBuilder::Build(const DeveloperPanelInputs& in) {
    BuildFloorReadOuts(in);
    // The layer itself is the column: buttons and debug components hang directly on it.
    SceneObject& column = in.layer;
    BuildSwitches(in, column);
    BuildJumps(column);
    BuildCheats(in, column);
    BuildCleanReset(in, column);
    // The key sits on the services object, because it must still be heard while the panel it opens
    // is hidden.
    auto* key = in.services.AddComponent<DeveloperPanelKey>();
    key->panel = &in.layer;
    in.layer.SetActive(in.openAtStart);
}

// Each floor's read-out, hidden until debug goes on; the debug events switch every one.
void DeveloperPanelBuilder::BuildFloorReadOuts(const DeveloperPanelInputs& in) {
    std::vector<MultiplierDebug*> readOuts;
    for (const FloorHandles& floor : in.floors) {
        SceneObject* display = MakeRectObject(floor.floor, "debug", {-150.0f, 0.0f}, {400.0f, 190.0f});
        // The plate lets taps through to the floor under it.
        AddImage(*display, "", palette::kDim)->raycastTarget = false;
        auto* debug = floor.floor.AddComponent<MultiplierDebug>();
        debug->debugDisplay = display;
        debug->floorManager = &floor.manager;
        // The two texts share the 400-wide plate: revenue spans x -195 to 5 and speed 10 to 200,
        // so widening either makes them collide.
        debug->revenue = widgets::Text(*display, "revenue", {-95.0f, 0.0f}, {200.0f, 180.0f}, "", 13.0f,
                                       palette::kWarmWhite, false);
        debug->speed = widgets::Text(*display, "speed", {105.0f, 0.0f}, {190.0f, 180.0f}, "", 13.0f,
                                     palette::kWarmWhite, false);
        debug->revenue->SetWordWrap(true);
        debug->speed->SetWordWrap(true);
        // Only the display is hidden; its MultiplierDebug sits on the floor object, outside what
        // is switched off.
        display->SetActive(false);
        readOuts.push_back(debug);
    }
    // Each handler owns a copy of the list, since the local one ends with this method.
    Listen(in.services, in.events.toggleDebugOn, [readOuts] {
        for (MultiplierDebug* d : readOuts) d->ToggleDebug(true);
    });
    Listen(in.services, in.events.toggleDebugOff, [readOuts] {
        for (MultiplierDebug* d : readOuts) d->ToggleDebug(false);
    });
}

void DeveloperPanelBuilder::BuildSwitches(const DeveloperPanelInputs& in, SceneObject& column) {
    auto* toggler = column.AddComponent<DebugToggler>();
    toggler->toggleDebugOn = &in.events.toggleDebugOn;
    toggler->toggleDebugOff = &in.events.toggleDebugOff;
    Row(column, "debug", 0, "Debug", [toggler] {
        const DataManager* data = DataManager::Instance();
        // The state is read at the tap and inverted; with no data manager the tap asks for debug
        // on.
        toggler->ToggleDebug(data == nullptr || !data->isDebug);
    });
    Label* text = widgets::Text(column, "fpsText", {200.0f, kTopY}, {220.0f, 110.0f}, "", 22.0f, palette::kGreen);
    auto* fps = column.AddComponent<FPSDebug>();
    fps->fpsText = text;
    fps->fpsDisplay = &text->object();
    Row(column, "fps", 1, "FPS", [fps] { fps->ToggleFPS(!fps->switchedOn()); });
}

void DeveloperPanelBuilder::BuildJumps(SceneObject& column) {
    auto* jump = column.AddComponent<TimeJumpDebug>();
    // Builds one tap handler per jump length, in seconds: 86400 is 24 x 3600, a day. The money
    // text is refreshed after the jump, so it shows the result.
    const auto after = [jump](int32_t seconds) {
        return [jump, seconds] {
            jump->TimeJump(seconds);
            if (TowerManager* tower = TowerManager::Instance()) tower->UpdateCurrencyText();
        };
    };
    Row(column, "jump-minute", 2, "+1 menit", after(60));
    Row(column, "jump-hour", 3, "+1 jam", after(3600));
    Row(column, "jump-day", 4, "+1 hari", after(86400));
}

void DeveloperPanelBuilder::BuildCheats(const DeveloperPanelInputs& in, SceneObject& column) {
    auto* cheats = column.AddComponent<DebugCheatManager>();
    const std::vector<DiamondManager*> counters = in.diamondCounters;
    Row(column, "diamonds", 5, "+100 berlian", [cheats, counters] {
        cheats->AddDiamond(kDiamondCheat);
        RefreshDiamonds(counters);
    });
    Row(column, "resetMultiplier", 6, "Pengganda = 1", [cheats] { cheats->ResetPaidMultiplier(); });
    Row(column, "forecast", 7, "Ramalan", [] {
        if (DataManager* data = DataManager::Instance()) data->StartRatingForecast();
    });
}

// The clean reset asks first: its button only shows the confirmation, which does the reset.
void DeveloperPanelBuilder::BuildCleanReset(const DeveloperPanelInputs& in, SceneObject& column) {
    // The tap starts empty because the confirmation is a child of this button and cannot exist
    // before it. The real handler is connected below.
    Button* reset = Row(column, "cleanReset", 8, "Hapus semua", [] {});
    SceneObject& resetObject = reset->object();
    Button* confirm = MakeButton(resetObject, "confirm", {kButtonSize.x + 20.0f, 0.0f}, kButtonSize, "", "Yakin?",
                                 kCaptionSize);
    if (Image* image = confirm->object().GetComponent<Image>()) image->SetColor(palette::kCoral);
    SceneObject* confirmObject = &confirm->object();
    confirmObject->SetActive(false);
    // A second tap on the reset button takes the question back.
    reset->onClick.Connect([confirmObject] { confirmObject->SetActive(!confirmObject->activeSelf()); });
    const std::vector<DiamondManager*> counters = in.diamondCounters;
    confirm->onClick.Connect([confirmObject, counters] {
        // Hidden before anything can fail, so another attempt has to be confirmed again.
        confirmObject->SetActive(false);
        DataManager* data = DataManager::Instance();
        // A reset that reports failure leaves the running game and its counters as they are.
        if (data == nullptr || !data->DeleteAllKeysAndCleanReset()) return;
        if (TowerManager* tower = TowerManager::Instance()) {
            // The tower reloads first, so that the texts refreshed after it show the state after
            // the reset.
            tower->LoadGame();
            tower->UpdateCurrencyText();
        }
        RefreshDiamonds(counters);
    });
}

} // namespace lumo
