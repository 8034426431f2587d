#pragma once
// The renovation screen's test bed: the play scene's own renovation screen, laid out by its
// builder on the pop-up stacks the play areas make and given its fields by the game's wiring,
// over the economy fixture's small tower (three floors named "Studio N" with floor icons) and the
// rating rows a test gives. The screen's manager sits on the always-active services object, so
// its Start builds the track in the first frame; the guide's low-gain warning is a recorder of what
// the screen asks the tutorial to present.
#include "economy/DataManager.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "renovation/PrestigeManager.h"
#include "renovation/PrestigeMarker.h"
#include "renovation/SpecialTutorialTarget.h"
#include "scenes/RenovationBuilder.h"
#include "support/PlayAreasFixture.h"

#include <vector>

#include <gtest/gtest.h>

#include <initializer_list>
#include <optional>
#include <string>

namespace lumo {
class PopUpItem;
class PopUpManager;
} // namespace lumo

namespace lumo::test {

// One row of the rating-upgrade table as JSON text.
std::string RatingRow(double milestone, int type, int floororder, double effect);

class ScreenTest : public ::testing::Test {
protected:
    static constexpr float kMarkerWidth = RenovationBuilder::kMarkerSize.x;
    // The picture child the builder gives only version markers (and the origin).
    static constexpr const char* kTowerPicture = "tower";

    // The scene goes before the areas' store and handles.
    ~ScreenTest() override;

    // Lays out the tower with these rating rows and the screen, wires the screen and runs one
    // frame (the game state loads and the track is built).
    void Build(std::initializer_list<std::string> rows);
    // As Build, but the first frame is left to the test, which may still change the manager.
    void Lay(std::initializer_list<std::string> rows);
    // Stars held and the stars a renovation now would bring; every star held came from money.
    void SetRatings(double held, double next);
    void Frame() { engine.Step(1.0 / 60.0); }
    PrestigeMarker& Marker(size_t index) const { return *manager->markerList().at(index); }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    std::optional<PlayAreasFixture> areas;
    SceneObject* root = nullptr;
    DataManager* dm = nullptr;         // the data service's game state
    SceneObject* tabLayer = nullptr;   // the footer's tab stack's layer: the panel's parent
    SceneObject* panel = nullptr;
    ScrollView* track = nullptr;
    PrestigeManager* manager = nullptr;
    PopUpManager* childStack = nullptr; // the renovation's notices
    // The tutorial's warning as the screen sees it: the state it sets and each state it presents.
    struct WarningRecorder final : SpecialTutorialTarget {
        int32_t specialState() const override { return state; }
        void SetSpecialState(int32_t value) override { state = value; }
        void SetSpecialTutorial() override { presented.push_back(state); }
        int32_t state = 0;
        std::vector<int32_t> presented;
    };
    WarningRecorder warning;

private:
    PlayAreasSetup SmallTower(std::initializer_list<std::string> rows) const;
};

} // namespace lumo::test
