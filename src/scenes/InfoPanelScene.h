#pragma once
#include <functional>
#include <vector>

namespace lumo {

class Button;
class Floor;
class FloorHost;
class FloorInfoManager;
class FloorUnlockInfoManager;
class SceneObject;
class StatisticManager;
class TabViewHeader;

// What the information screen is built from: the authored floor records in tower order and the
// global host. They stay the same objects for the whole run, so the rows are bound to them once.
struct InfoPanelInputs {
    std::vector<Floor*> floors; // tower order: element 0 is the lowest studio
    FloorHost* globalHost = nullptr;
};

// The built information screen, for the play scene to hang into the footer's pop-up stack.
struct InfoPanel {
    SceneObject* panel = nullptr;        // the whole screen: show it as the pop-up item
    Button* closeButton = nullptr;       // the play scene binds it to closing the pop-up
    TabViewHeader* tabs = nullptr;       // LANTAI, TONGGAK, STATISTIK
    FloorInfoManager* floorInfo = nullptr;
    std::vector<FloorUnlockInfoManager*> floorUnlockInfos; // one per floor, tower order
    StatisticManager* statistics = nullptr;
    // Run it when the panel opens: selects the first tab and refreshes what it shows.
    std::function<void()> onOpened;
};

// Authors the footer's information screen under `parent` (hidden parts included; the screen
// itself is left shown): a wide panel with a title, a row of three tabs (the all-floors summary
// and one row per floor; the milestone lists, switched by a row of floor icons; the statistics)
// and a close button. Tabs and the floor icons run the panels' refresh operations.
InfoPanel BuildInfoPanel(SceneObject& parent, const InfoPanelInputs& inputs);

} // namespace lumo
