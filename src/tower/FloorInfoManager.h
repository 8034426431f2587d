#pragma once
#include "platform/scene/Component.h"
#include "tower/FloorUnlockInfoItem.h"

#include <map>
#include <vector>

namespace lumo {

class DataManager;
class Floor;
class FloorHost;
class FloorInfoItem;
class FloorUnlockInfoManager;
class Image;
class Label;
class SceneObject;
class ScrollView;

// The floor information panel: the all-floors summary (the lowest floor level against the next
// level at which every floor earns a bonus, the global host's level, a grid of floor icons), one
// row per floor, and the all-floors milestone list. Reads the game state, never changes it.
// Owned by its object in the info panel; the panel's tabs run its refresh operations.
class FloorInfoManager : public Component {
public:
    // Start-up in order: every per-floor milestone list's Init, then Init, then InitGlobalInfo.
    void Start() override;
    // Fills the icon grid and writes the summary and every row.
    void Init();
    // Writes the header of the all-floors milestone list and makes its rows.
    void InitGlobalInfo();
    // Refreshes the rows, the grid icons, the global host's level and the all-floors progress.
    void UpdateDisplay();
    // Refreshes the all-floors milestone list and scrolls to the progress.
    void UpdateView();
    void SetScrollToCurrent(float fill);
    // At the end of this frame, sets the all-floors list's vertical position to 1 - normal.
    void SetNormalizedPosition(float normal);

    // The grid icon made for a floor by Init; null before.
    Image* GridIconOf(const Floor& floor) const;
    const std::vector<FloorUnlockInfoItem*>& globalRows() const { return floorUnlocks; }
    // The last position SetScrollToCurrent asked for; may lie outside 0..1.
    float requestedPosition() const { return lastRequested; }

    FloorHost* globalHost = nullptr;
    Image* floorIcon = nullptr;              // picture of the all-floors summary
    Label* floorText = nullptr;              // authored beside the summary; the logic leaves it alone
    Image* hostIcon = nullptr;               // the global host
    Label* hostLevelText = nullptr;
    Label* floorLevelText = nullptr;         // "lowest level/next all-floors milestone"
    Label* floorMilestoneText = nullptr;     // all-floors milestones reached
    Image* levelBar = nullptr;               // filled image: progress to the next all-floors milestone
    SceneObject* floorIconGrid = nullptr;    // layout box that receives one icon per floor
    std::vector<FloorInfoItem*> floorInfoItems;                   // the per-floor rows
    std::vector<FloorUnlockInfoManager*> floorUnlockInfoManagers; // the per-floor milestone lists
    Image* floorInfoIcon = nullptr;          // header picture of the all-floors milestone list
    Label* floorNameText = nullptr;          // header text of that list
    ScrollView* unlockScroll = nullptr;      // the all-floors milestone list
    FloorUnlockRowTemplate rowTemplate;      // how a milestone row is made

private:
    void ShowGlobalHost();
    void ShowGlobalProgress(const DataManager& data);
    void ShowGridIcon(const Floor& floor, int32_t nextGlobal);

    std::map<const Floor*, Image*> floorIconList;   // the icons made in the grid
    std::vector<FloorUnlockInfoItem*> floorUnlocks; // rows of the all-floors milestone list
    float lastRequested = 0.0f;                     // see requestedPosition
};

} // namespace lumo
