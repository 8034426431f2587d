/*
 * Fills one milestone row from the milestone bound to it, with the reached flag from the caller
 * choosing the icon, text colour and background. UpdateDisplay stops when no milestone is bound,
 * which is what lets ShowTarget read it unchecked. Each widget is tested on its own, so a partly
 * wired row still shows the rest.
 */
#include "tower/FloorUnlockInfoItem.h"

#include "economy/Floor.h"
#include "economy/Multiplier.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"

#include <charconv>
#include <string>

namespace lumo {

std::string FloorUnlockInfoItem::MultiplierText(float multiplier) {
    char buffer[32];
    // to_chars writes no terminating zero, so the string is cut at result.ptr rather than read
    // from the buffer as a C string.
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), multiplier, std::chars_format::general);
    return "PROFIT X" + std::string(buffer, result.ptr);
}

void FloorUnlockInfoItem::UpdateDisplay(bool unlocked) {
    if (floorUnlock == nullptr) return;
    if (floorUnlockLevelText != nullptr) floorUnlockLevelText->SetText(std::to_string(floorUnlock->level));
    if (floorUnlockMultiplierText != nullptr) floorUnlockMultiplierText->SetText(MultiplierText(floorUnlock->multiplier));
    ShowTarget(unlocked);
    Tint(unlocked ? kUnlockedTextColor : kLockedTextColor);
    if (multiplierBackground != nullptr) multiplierBackground->SetSprite(unlocked ? unlockedSprite : lockedSprite);
}

void FloorUnlockInfoItem::ShowTarget(bool unlocked) {
    if (targetIcon == nullptr) return;
    // A milestone that lifts one floor shows that floor; one that lifts several shows "all floors".
    const bool single = floorUnlock->targetFloors.size() == 1 && floorUnlock->targetFloors.front() != nullptr;
    if (single) {
        const Floor& target = *floorUnlock->targetFloors.front();
        targetIcon->SetSprite(unlocked ? target.icon : target.greyIcon);
    } else {
        // An empty target list or a single null entry ends here too.
        targetIcon->SetSprite(unlocked ? allIcon : allIconGrey);
    }
}

void FloorUnlockInfoItem::Tint(Color color) {
    if (floorUnlockLevelText != nullptr) floorUnlockLevelText->SetColor(color);
    if (floorUnlockMultiplierText != nullptr) floorUnlockMultiplierText->SetColor(color);
}

} // namespace lumo
