/*
 * Fills the floor information panel: a grid of floor icons, a row per floor and an all-floors
 * section with its own host, progress bar and unlock list. Start builds it in order: the separate
 * unlock lists, then the grid and figures, then the all-floors section. After that UpdateDisplay
 * refreshes figures and icons, while UpdateView rebinds the unlock rows and scrolls the list.
 * Without a DataManager instance, building and refreshing this panel's own content is skipped.
 */
#include "tower/FloorInfoManager.h"

#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "tower/FloorInfoItem.h"
#include "tower/FloorUnlockInfoManager.h"

#include <string>

namespace lumo {
namespace {

constexpr const char* kAllFloorsName = "Seluruh Lantai";

} // namespace

void FloorInfoManager::Start() {
    for (FloorUnlockInfoManager* list : floorUnlockInfoManagers) {
        if (list != nullptr) list->Init();
    }
    Init();
    InitGlobalInfo();
}

// Meant to run once: a second call would add another set of icons to the grid, and floorIconList
// would then know only the newer ones.
void FloorInfoManager::Init() {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    const int32_t next = data->nextGlobalMilestone();
    if (floorIconGrid != nullptr) {
        for (const Floor* floor : data->localSave.floors) {
            SceneObject* icon = floorIconGrid->AddChild(floor->name);
            icon->SetLocalScale({1.0f, 1.0f, 1.0f});
            floorIconList[floor] = AddImage(*icon, "");
            // ShowGridIcon looks the picture up in floorIconList, so the entry above must be
            // stored first.
            ShowGridIcon(*floor, next);
        }
    }
    for (FloorInfoItem* row : floorInfoItems) {
        if (row != nullptr) row->UpdateDisplay();
    }
    if (globalHost != nullptr && hostIcon != nullptr) hostIcon->SetSprite(globalHost->unavailableIcon);
    ShowGlobalHost();
    ShowGlobalProgress(*data);
    if (floorMilestoneText != nullptr) floorMilestoneText->SetText(std::to_string(data->unlockedGlobalMilestoneCount()));
}

void FloorInfoManager::InitGlobalInfo() {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    if (floorInfoIcon != nullptr && floorIcon != nullptr) floorInfoIcon->SetSprite(floorIcon->sprite());
    if (floorNameText != nullptr) floorNameText->SetText(kAllFloorsName);
    if (unlockScroll != nullptr) {
        // UpdateView works on these rows and returns early for as long as the list is empty.
        floorUnlocks = FloorUnlockInfoManager::BuildRows(*unlockScroll, rowTemplate, data->globalFloorUnlock());
    }
}

void FloorInfoManager::UpdateDisplay() {
    const DataManager* data = DataManager::Instance();
    if (data == nullptr) return;
    const int32_t next = data->nextGlobalMilestone();
    for (FloorInfoItem* row : floorInfoItems) {
        if (row == nullptr) continue;
        row->UpdateDisplay();
        // Unlike Init, which walks the saved floors, this refreshes grid icons only for floors
        // that have a row.
        if (row->floor != nullptr) ShowGridIcon(*row->floor, next);
    }
    ShowGlobalHost();
    ShowGlobalProgress(*data);
}

void FloorInfoManager::UpdateView() {
    const DataManager* data = DataManager::Instance();
    // The empty check also protects the division below, which would otherwise be by zero.
    if (data == nullptr || floorUnlocks.empty()) return;
    const int32_t unlocked = FloorUnlockInfoManager::RebindRows(floorUnlocks, data->globalFloorUnlock());
    // The share of rows counted as unlocked becomes the scroll target: 3 of 12 rows gives 0.25.
    SetScrollToCurrent(static_cast<float>(unlocked) / static_cast<float>(floorUnlocks.size()));
}

void FloorInfoManager::SetScrollToCurrent(float fill) {
    if (unlockScroll == nullptr) return;
    lastRequested = FloorUnlockInfoManager::ScrollPositionFor(*unlockScroll, fill);
    SetNormalizedPosition(lastRequested);
}

void FloorInfoManager::SetNormalizedPosition(float normal) {
    // The value is flipped because a vertical scroll position counts up from the bottom: 0.25 from
    // the top is passed on as 0.75.
    StartRoutine(FloorUnlockInfoManager::SetVerticalAtEndOfFrame(unlockScroll, 1.0f - normal));
}

Image* FloorInfoManager::GridIconOf(const Floor& floor) const {
    // The lookup is by address, so it needs the very Floor object held in the save; a copy of it
    // would find nothing and give null.
    const auto found = floorIconList.find(&floor);
    return found != floorIconList.end() ? found->second : nullptr;
}

void FloorInfoManager::ShowGlobalHost() {
    if (globalHost != nullptr && hostLevelText != nullptr) {
        hostLevelText->SetText(FloorInfoItem::HostLevelText(globalHost->level));
    }
}

void FloorInfoManager::ShowGlobalProgress(const DataManager& data) {
    // The lowest floor level drives the all-floors bar, so raising any other floor does not move
    // it. With milestones at 10 and 25, a lowest level of 13 fills 3 / 15 = 0.2.
    const int32_t lowest = data.GetLowestFloorLevel();
    const int32_t next = data.nextGlobalMilestone();
    if (floorLevelText != nullptr) floorLevelText->SetText(std::to_string(lowest) + "/" + std::to_string(next));
    if (levelBar != nullptr) {
        levelBar->SetFillAmount(FloorInfoItem::ProgressFill(lowest, data.previousGlobalMilestone(), next));
    }
}

void FloorInfoManager::ShowGridIcon(const Floor& floor, int32_t nextGlobal) {
    // The comparison is strict: with the next milestone at 25, a floor at 25 is still grey and one
    // at 26 is coloured. A floor with no grid picture is skipped.
    Image* icon = GridIconOf(floor);
    // A floor is coloured once it stands above the next all-floors milestone; with every one of
    // them passed (next is 0) every owned floor is.
    if (icon != nullptr) icon->SetSprite(floor.owned > nextGlobal ? floor.icon : floor.greyIcon);
}

} // namespace lumo
