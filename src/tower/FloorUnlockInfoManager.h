#pragma once
#include "platform/scene/Component.h"
#include "tower/FloorUnlockInfoItem.h"

#include <cstdint>
#include <vector>

namespace lumo {

class Floor;
class FloorUnlock;
class Image;
class Label;
class ScrollView;

// The milestone list of one floor: every level milestone with its profit factor, reached ones
// highlighted, scrolled so that the floor's progress is in view. Owned by its object in the info
// panel; the FloorInfoManager runs its Init at start-up. The list machinery is shared with the
// all-floors list of FloorInfoManager through the static helpers below.
class FloorUnlockInfoManager : public Component {
public:
    // Shows the floor's icon and name and makes one row per milestone of the floor.
    void Init();
    // Binds the rows again to the floor's milestones, rewrites them and scrolls to the progress.
    void UpdateView();
    // Scrolls so that the part `fill` (0..1) of the list stands in the middle of the view.
    void SetScrollToCurrent(float fill);
    // At the end of this frame, sets the list's vertical position to 1 - normal (1 = top).
    void SetNormalizedPosition(float normal);

    // The last position SetScrollToCurrent asked for; may lie outside 0..1.
    float requestedPosition() const { return lastRequested; }
    const std::vector<FloorUnlockInfoItem*>& rows() const { return floorUnlocks; }

    // Sizes the scroll view's content for `milestones` and fills it with rows from the template,
    // 5 units below the top and 10 apart; each row shows its milestone.
    static std::vector<FloorUnlockInfoItem*> BuildRows(ScrollView& scroll, const FloorUnlockRowTemplate& rowTemplate,
                                                       const std::vector<FloorUnlock*>& milestones);
    // Binds row i to milestone i and rewrites it; returns how many of them are reached.
    static int32_t RebindRows(const std::vector<FloorUnlockInfoItem*>& rows, const std::vector<FloorUnlock*>& milestones);
    // (H * fill - V / 2) / (H - V), H the content's height and V the height of the box holding the view.
    static float ScrollPositionFor(const ScrollView& scroll, float fill);
    // Waits for the end of the frame, then sets the view's vertical position.
    static Routine SetVerticalAtEndOfFrame(ScrollView* scroll, float vertical);

    Floor* floor = nullptr;
    Image* floorIcon = nullptr;
    Label* floorNameText = nullptr;
    ScrollView* unlockScroll = nullptr;
    FloorUnlockRowTemplate rowTemplate; // how a milestone row is made

private:
    std::vector<FloorUnlockInfoItem*> floorUnlocks; // the rows, in milestone order
    float lastRequested = 0.0f;                     // see requestedPosition
};

} // namespace lumo
