#pragma once
#include "platform/Math.h"

#include <string>
#include <vector>

namespace lumo {

class DataManagerComponent;
class FloorManager;
class Image;
class SceneObject;
class StudioFigures;
class TowerManager;

// What every floor is built from: the tower's column it goes into, its controller, the authored
// floors and the figures' skeleton.
struct FloorInputs {
    SceneObject& tower;
    TowerManager& towerManager;
    const DataManagerComponent& data;
    StudioFigures& figures;
};

// One built floor: play/tower/floor-N and its controller.
struct FloorHandles {
    int order;             // N, 1 the lowest
    SceneObject& floor;
    FloorManager& manager;
};

// Builds one studio floor: the studio and its figures behind the skin's front, the
// tap-to-broadcast area, the panel on the right (name, level, earnings, cycle bar, milestone pips
// and bar, buy button), the hire button at the lower left, the pop-ups and bursts, and the
// sliding doors of a floor not open yet.
class FloorBuilder {
public:
    static FloorHandles Build(const FloorInputs& in, int order);
    // The controllers in tower order (element 0 the lowest floor), as the tower controller lists them.
    static std::vector<FloorManager*> InTowerOrder(const std::vector<FloorHandles>& floors);
    // The built floor of `order`; null when it is not among them.
    static const FloorHandles* OfOrder(const std::vector<FloorHandles>& floors, int order);

private:
    static SceneObject& BuildPanel(SceneObject& floor, FloorManager& manager, int order);
    static void BuildHire(SceneObject& floor, FloorManager& manager);
    static void BuildStaff(SceneObject& floor, FloorManager& manager, StudioFigures& figures, int order);
    static void BuildEffects(SceneObject& floor, FloorManager& manager);
    static void BuildDoor(SceneObject& floor, FloorManager& manager, SceneObject& display, int order);
    static void AddPeekWindow(Image& leaf, const std::string& studio, Vector2 leafAt, float windowX);
    static void StackTutorialDims(SceneObject& display, const FloorManager& manager);
};

} // namespace lumo
