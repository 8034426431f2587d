/*
 * Writes one floor's state into its row, and holds the host-level and progress rules that
 * FloorInfoManager also uses for its all-floors figures. Each widget pointer is optional: a null
 * one is skipped and the rest of the row is still written.
 */
#include "tower/FloorInfoItem.h"

#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

namespace lumo {

std::string FloorInfoItem::HostLevelText(int32_t level) { return level <= 0 ? "-" : "LV " + std::to_string(level); }

std::string FloorInfoItem::DisplayName(const Floor& floor) {
    std::string name = floor.name;
    // Only ASCII letters change: the floor names are plain Indonesian words.
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

float FloorInfoItem::ProgressFill(int32_t value, int32_t previous, int32_t next) {
    const int32_t span = next - previous;
    // Past the last milestone both ends read 0: the bar stays full.
    if (span == 0) return 1.0f;
    // With milestones at 25 and 50, level 30 gives 5 / 25 = 0.2. The result is not clamped here.
    return static_cast<float>(value - previous) / static_cast<float>(span);
}

void FloorInfoItem::UpdateDisplay() {
    if (floor == nullptr) return;
    // The coloured icon appears from the first owned level; at 0 the floor stays grey.
    if (floorIcon != nullptr) floorIcon->SetSprite(floor->owned > 0 ? floor->icon : floor->greyIcon);
    if (floorNameText != nullptr) floorNameText->SetText(DisplayName(*floor));
    if (floorMilestoneText != nullptr) floorMilestoneText->SetText(std::to_string(floor->unlockedMilestoneCount()));
    // Without a host, the host icon and level text keep whatever they showed before.
    if (floor->host != nullptr) {
        if (hostIcon != nullptr) hostIcon->SetSprite(floor->host->unavailableIcon);
        if (hostLevelText != nullptr) hostLevelText->SetText(HostLevelText(floor->host->level));
    }
    const int32_t next = floor->nextMilestone();
    if (floorLevelText != nullptr) floorLevelText->SetText(std::to_string(floor->owned) + "/" + std::to_string(next));
    if (levelBar != nullptr) levelBar->SetFillAmount(ProgressFill(floor->owned, floor->previousMilestone(), next));
}

} // namespace lumo
