#pragma once
// The info panels' test bed: the shipped records and tables loaded by a DataManager over a store
// in a temporary folder, and a live scene (engine, interface system, canvas root) for the parts
// that scroll or wait for the end of a frame.
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "economy/Multiplier.h"
#include "platform/Clock.h"
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "tower/FloorUnlockInfoItem.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

namespace lumo::test {

class InfoTest : public ::testing::Test {
protected:
    InfoTest() {
        std::string error;
        std::optional<GameData> loaded = GameData::Load(LUMO_TEST_DATA_DIR, &error);
        if (!loaded) {
            ADD_FAILURE() << error;
            return;
        }
        game = std::move(*loaded);
        store = PreferenceStore::Open(folder.Path() / "prefs.sqlite");
        data = std::make_unique<DataManager>(*store, clock, game.tables);
        game.records.BindTo(data->localSave);
        data->Start();
        auto scene = std::make_unique<Scene>("s");
        AddCanvas(scene->root());
        root = &scene->root();
        engine.SetScene(std::move(scene));
    }

    void Frame() { engine.Step(1.0 / 60.0); }

    // By tower order, 1-based.
    Floor& FloorAt(int order) const { return *data->localSave.floors.at(static_cast<size_t>(order - 1)); }
    void SetAllLevels(int32_t level) const {
        for (Floor* floor : data->localSave.floors) floor->owned = level;
    }
    // The level of the last all-floors milestone.
    int32_t LastGlobalMilestone() const { return data->globalFloorUnlock().back()->level; }

    // A vertical list under the root: a box of `boxSize` with a scroll view filling it.
    ScrollView* MakeList(const std::string& name, Vector2 boxSize) const {
        SceneObject* box = MakeRectObject(*root, name, {0.0f, 0.0f}, boxSize);
        return AddScrollView(*MakeStretchedObject(*box, "scroll"));
    }

    // Milestone rows of 600 x 90 with every part authored.
    static FloorUnlockRowTemplate RowTemplate() {
        return {{600.0f, 90.0f}, [](SceneObject& parent) {
                    SceneObject* row = MakeRectObject(parent, "row-" + std::to_string(parent.children().size()),
                                                      {0.0f, 0.0f}, {600.0f, 90.0f});
                    auto* item = row->AddComponent<FloorUnlockInfoItem>();
                    item->targetIcon = AddImage(*MakeRectObject(*row, "target", {-250.0f, 0.0f}, {64.0f, 64.0f}), "");
                    item->multiplierBackground = AddImage(*MakeRectObject(*row, "bg", {180.0f, 0.0f}, {170.0f, 56.0f}), "");
                    item->floorUnlockLevelText = AddLabel(*MakeRectObject(*row, "level", {-120.0f, 0.0f}, {140.0f, 40.0f}), "", 24.0f);
                    item->floorUnlockMultiplierText = AddLabel(*MakeRectObject(*row, "factor", {180.0f, 0.0f}, {160.0f, 40.0f}), "", 24.0f);
                    item->unlockedSprite = "on.svg";
                    item->lockedSprite = "off.svg";
                    item->allIcon = "all.svg";
                    item->allIconGrey = "all-grey.svg";
                    return item;
                }};
    }

    // How far below the content's top edge a row's top edge stands.
    static float DepthOf(const SceneObject& row) {
        const SceneObject& content = *row.parent();
        return content.RectSize().y * 0.5f - (row.rect()->anchoredPosition.y + row.RectSize().y * 0.5f);
    }

    // True when the row lies at least partly inside the scroll view's viewport.
    static bool InView(const SceneObject& row, const ScrollView& view) {
        const auto rowCorners = row.WorldCorners();
        const auto viewCorners = view.viewport->WorldCorners();
        return rowCorners[1].y > viewCorners[0].y && rowCorners[0].y < viewCorners[1].y;
    }

    TempFolder folder;
    ManualClock clock{1800000000};
    GameData game;
    std::unique_ptr<PreferenceStore> store;
    std::unique_ptr<DataManager> data;
    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    SceneObject* root = nullptr;
};

} // namespace lumo::test
