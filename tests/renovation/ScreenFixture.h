#pragma once
// The renovation screen's test bed: EconomyTest's small tower (three floors named "Studio N" with
// floor icons) under a live headless scene holding the screen as the play scene lays it out: a
// hidden tab layer with the hidden panel, a horizontal marker track of 120-wide markers in a box
// 400 wide, the bar and its two fills inside the track, the texts and the confirmation panel. The
// screen's manager sits on an always-active object, so its Start builds the track in the first frame.
#include "support/EconomyFixture.h"
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiSystem.h"
#include "renovation/PrestigeManager.h"
#include "renovation/PrestigeMarker.h"

#include <initializer_list>
#include <string>

namespace lumo::test {

// One row of the rating-upgrade table as JSON text.
std::string RatingRow(double milestone, int type, int floororder, double effect);

class ScreenTest : public EconomyTest {
protected:
    static constexpr float kMarkerWidth = 120.0f;
    static constexpr float kTrackBoxWidth = 400.0f;
    static constexpr const char* kTowerLook = "towerLook"; // child that only tower-template markers have

    ScreenTest();

    // Loads the tower with these rating rows, builds the screen and runs one frame (the track is built).
    void Build(std::initializer_list<std::string> rows, float trackBoxWidth = kTrackBoxWidth);
    // Stars held and the stars a renovation now would bring; every star held came from money.
    void SetRatings(double held, double next);
    void Frame() { engine.Step(1.0 / 60.0); }
    PrestigeMarker& Marker(size_t index) const { return *manager->markerList().at(index); }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    SceneObject* root = nullptr;
    SceneObject* tabLayer = nullptr;   // the panel's parent
    SceneObject* panel = nullptr;
    SceneObject* trackBox = nullptr;   // the box the track's scroll view fills
    ScrollView* track = nullptr;
    PrestigeManager* manager = nullptr;

private:
    void BuildScene(float trackBoxWidth);
    void BuildTrack(float trackBoxWidth);
    static PrestigeMarkerTemplate MarkerTemplate(bool tower);
};

} // namespace lumo::test
