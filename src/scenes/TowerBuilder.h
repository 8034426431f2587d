#pragma once
#include <vector>

namespace lumo {

class BaseManager;
class DataManager;
class DataManagerComponent;
class FigureAnimationController;
class GlobalHostManager;
class ScrollView;
class SceneObject;
class StudioFigures;
class TowerManager;
struct FloorHandles;
struct HeaderHandles;
struct PlayServices;

// The tower's column and controller, made in the first step so the controller starts right
// after the data service.
struct TowerFoundation {
    SceneObject& tower;     // play/tower
    ScrollView& scroll;     // scrolls the tower in play/towerView
    TowerManager& manager;
};

// The roof with the global host and its hire button.
struct TowerRoof {
    SceneObject& roof;
    GlobalHostManager& globalHost;
    FigureAnimationController& host;
    SceneObject& overlay;   // dims the roof while the tutorial highlights something else
};

// The lobby and the underground at the tower's foot.
struct TowerBase {
    SceneObject& lobby;
    BaseManager& base;
    SceneObject& lobbyOverlay;
    SceneObject& underground;
    SceneObject& undergroundOverlay;
};

// What the tower controller is given once every floor is built.
struct TowerWiringInputs {
    const PlayServices& play;
    const TowerFoundation& foundation;
    const TowerRoof& roof;
    const TowerBase& base;
    const std::vector<FloorHandles>& floors;
    const HeaderHandles& header;  // the money, the buy amount
    DataManager& data;            // takes the skin changer
};

// Builds the frame of the tower around the floors (FloorBuilder makes those): the column that
// scrolls, the roof at the top and the lobby and underground at the foot; and gives the tower
// controller its authored fields, its looks and the header's bindings.
class TowerBuilder {
public:
    static TowerFoundation BuildFoundation(SceneObject& tower, SceneObject& towerView);
    static TowerRoof BuildRoof(const TowerFoundation& foundation, const DataManagerComponent& data,
                               StudioFigures& figures);
    static TowerBase BuildBase(const TowerFoundation& foundation);
    static void Wire(const TowerWiringInputs& in);

private:
    static void WireSkins(const TowerWiringInputs& in);
};

} // namespace lumo
