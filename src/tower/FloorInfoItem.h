#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

class Floor;
class Image;
class Label;

// One row of the floor information panel: a floor's icon and name, its level against its next
// milestone, the milestones it has reached and its host's level. Owned by its row object; the
// FloorInfoManager keeps a pointer.
class FloorInfoItem : public Component {
public:
    // Writes the row from its floor; nothing without one.
    void UpdateDisplay();

    // Texts and fills the floor panels share.
    // "-" for a host not hired (level 0 or less), else "LV " and the level.
    static std::string HostLevelText(int32_t level);
    // The floor's name as the panels write it: upper case.
    static std::string DisplayName(const Floor& floor);
    // How far `value` has come from `previous` to `next`; full when there is no next milestone
    // (both 0 past the last one).
    static float ProgressFill(int32_t value, int32_t previous, int32_t next);

    Floor* floor = nullptr;
    Image* floorIcon = nullptr;
    Image* hostIcon = nullptr;
    Image* levelBar = nullptr;            // filled image: progress to the next milestone
    Label* hostLevelText = nullptr;
    Label* floorNameText = nullptr;
    Label* floorMilestoneText = nullptr;  // milestones reached
    Label* floorLevelText = nullptr;      // "level/next milestone"
};

} // namespace lumo
