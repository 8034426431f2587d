#pragma once
#include "scenes/FloorBuilder.h"

#include <vector>

namespace lumo {

class DiamondManager;
class SceneEvents;
class SceneObject;

// What the developer panel is built from: its hidden layer, the always-active services' holder
// (its key listener and the debug events' listeners go there), the built floors, the game's
// events, the diamond counters to refresh, and whether the program asked for it at start.
struct DeveloperPanelInputs {
    SceneObject& layer;
    SceneObject& services;
    const std::vector<FloorHandles>& floors;
    SceneEvents& events;
    std::vector<DiamondManager*> diamondCounters;
    bool openAtStart = false;
};

// Fills the developer panel a player never meets (play/debug): the debug and frame-rate switches,
// the time jumps, the diamond and paid-multiplier cheats, the rating forecast and the clean reset
// behind its confirmation, plus every floor's multiplier read-out (play/tower/floor-N/debug). It
// opens with the developer key or, from the start, with the program's developer option; no tap
// in the game reaches it.
class DeveloperPanelBuilder {
public:
    static void Build(const DeveloperPanelInputs& in);

private:
    static void BuildFloorReadOuts(const DeveloperPanelInputs& in);
    static void BuildSwitches(const DeveloperPanelInputs& in, SceneObject& column);
    static void BuildJumps(SceneObject& column);
    static void BuildCheats(const DeveloperPanelInputs& in, SceneObject& column);
    static void BuildCleanReset(const DeveloperPanelInputs& in, SceneObject& column);
};

} // namespace lumo
