#include "rewards/DiamondManager.h"

#include "economy/DataManager.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"

#include <string>

namespace lumo {

void DiamondManager::UpdateDisplay() {
    const DataManager* dm = DataManager::Instance();
    if (diamondText != nullptr && dm != nullptr) diamondText->SetText(std::to_string(dm->localSave.ownedDiamond));
    // Laid out at once so the counter's box grows with the number in the same frame.
    if (diamondLayout != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*diamondLayout);
}

void DiamondManager::AddDiamond(int32_t /*diamonds*/) { UpdateDisplay(); }

} // namespace lumo
