/*
 * Builds a floor's milestone rows in Init, then on each UpdateView binds them by index to the
 * floor's current milestones and scrolls to the share reached. Init has to come first: without
 * rows UpdateView does nothing. The static helpers work only on their arguments, so another list
 * can use them with its own scroll view and milestones.
 */
#include "tower/FloorUnlockInfoManager.h"

#include "economy/Floor.h"
#include "economy/Multiplier.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "tower/FloorInfoItem.h"

namespace lumo {
namespace {

constexpr float kRowGap = 10.0f;     // between two rows
constexpr float kTopMargin = 5.0f;   // above the first row
constexpr float kExtraHeight = 20.0f; // added to the content beyond a gap per row

// Places one row: centred across the content, its top `top` units below the content's top.
void PlaceRow(SceneObject& row, Vector2 size, float contentHeight, float top) {
    RectTransform& r = row.MakeRect();
    r.anchorMin = {0.5f, 0.5f};
    r.anchorMax = {0.5f, 0.5f};
    r.pivot = {0.5f, 0.5f};
    r.sizeDelta = size;
    // Measured from the content's centre with y upwards, so half the content height is its top
    // edge and half a row leads on to the row's centre. Two rows 100 high make a content of 2 *
    // 110 + 20 = 240: the first, top 5, lands at 120 - 5 - 50 = 65, the second, top 115, at -45.
    r.anchoredPosition = {0.0f, contentHeight * 0.5f - top - size.y * 0.5f};
    row.SetLocalScale({1.0f, 1.0f, 1.0f});
}

} // namespace

void FloorUnlockInfoManager::Init() {
    if (floor == nullptr) return;
    if (floorIcon != nullptr) floorIcon->SetSprite(floor->icon);
    if (floorNameText != nullptr) floorNameText->SetText(FloorInfoItem::DisplayName(*floor));
    if (unlockScroll != nullptr) floorUnlocks = BuildRows(*unlockScroll, rowTemplate, floor->floorUnlocks);
}

void FloorUnlockInfoManager::UpdateView() {
    if (floor == nullptr || floorUnlocks.empty()) return;
    const int32_t unlocked = RebindRows(floorUnlocks, floor->floorUnlocks);
    // The empty check above also keeps this division from zero. With 3 of 12 rows reached the fill
    // is 0.25.
    SetScrollToCurrent(static_cast<float>(unlocked) / static_cast<float>(floorUnlocks.size()));
}

void FloorUnlockInfoManager::SetScrollToCurrent(float fill) {
    if (unlockScroll == nullptr) return;
    lastRequested = ScrollPositionFor(*unlockScroll, fill);
    SetNormalizedPosition(lastRequested);
}

void FloorUnlockInfoManager::SetNormalizedPosition(float normal) {
    StartRoutine(SetVerticalAtEndOfFrame(unlockScroll, 1.0f - normal));
}

std::vector<FloorUnlockInfoItem*> FloorUnlockInfoManager::BuildRows(ScrollView& scroll,
                                                                    const FloorUnlockRowTemplate& rowTemplate,
                                                                    const std::vector<FloorUnlock*>& milestones) {
    std::vector<FloorUnlockInfoItem*> rows;
    // Without a content object or a build function the list stays empty, which UpdateView takes as
    // nothing to show.
    if (scroll.content == nullptr || !rowTemplate.build) return rows;
    const Vector2 size = rowTemplate.size;
    const float height = (size.y + kRowGap) * static_cast<float>(milestones.size()) + kExtraHeight;
    RectTransform& content = scroll.content->MakeRect();
    // A fixed width, hanging from the top of the view.
    content.anchorMin.x = 0.5f;
    content.anchorMax.x = 0.5f;
    content.sizeDelta = {size.x, height};
    float top = kTopMargin;
    for (FloorUnlock* milestone : milestones) {
        FloorUnlockInfoItem* row = rowTemplate.build(*scroll.content);
        if (row == nullptr) continue;
        PlaceRow(row->object(), size, height, top);
        row->floorUnlock = milestone;
        row->UpdateDisplay(milestone != nullptr && milestone->Unlocked());
        rows.push_back(row);
        top += size.y + kRowGap;
    }
    return rows;
}

int32_t FloorUnlockInfoManager::RebindRows(const std::vector<FloorUnlockInfoItem*>& rows,
                                           const std::vector<FloorUnlock*>& milestones) {
    int32_t unlocked = 0;
    for (size_t i = 0; i < rows.size() && i < milestones.size(); ++i) {
        FloorUnlock* milestone = milestones[i];
        // A null milestone counts as not reached, and its row keeps the look it had, since
        // UpdateDisplay returns early for it.
        const bool reached = milestone != nullptr && milestone->Unlocked();
        rows[i]->floorUnlock = milestone;
        rows[i]->UpdateDisplay(reached);
        if (reached) ++unlocked;
    }
    return unlocked;
}

float FloorUnlockInfoManager::ScrollPositionFor(const ScrollView& scroll, float fill) {
    const SceneObject& view = scroll.object();
    const SceneObject& box = view.parent() != nullptr ? *view.parent() : view;
    const float boxHeight = box.RectSize().y;
    const float contentHeight = scroll.content != nullptr ? scroll.content->RectSize().y : 0.0f;
    // Puts the point at `fill` in the middle of the box, as a share of the distance the content
    // can scroll. For a content of 1000 in a box of 400, fill 0.5 gives (500 - 200) / 600 = 0.5,
    // fill 0 gives about -0.33 and fill 1 about 1.33, so the ends fall outside 0..1.
    return (contentHeight * fill - boxHeight * 0.5f) / (contentHeight - boxHeight);
}

Routine FloorUnlockInfoManager::SetVerticalAtEndOfFrame(ScrollView* scroll, float vertical) {
    co_await WaitEndOfFrame();
    if (scroll != nullptr) scroll->SetVerticalNormalizedPosition(vertical);
}

} // namespace lumo
