#include "tower/BaseManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "tower/Helpers.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

namespace lumo {

void BaseManager::SetSkin(const TowerSkin* skin) {
    if (const TowerManager* tower = Tower(); tower != nullptr && tower->selectedSkin != nullptr) {
        skin = tower->selectedSkin;
    }
    if (skin == nullptr) return;
    // The underground keeps its band: its pictures share one size in every skin.
    if (underground != nullptr && !skin->underground.empty()) underground->SetSprite(skin->underground);
    if (lobby == nullptr || skin->lobby.empty()) return;
    const Vector2 size = Helpers::GetSkinImageSize(*lobby, skin->lobby);
    lobby->SetSprite(skin->lobby);
    // The lobby's box first, so a picture stretched over it starts from the new span.
    Helpers::SetBoxSize(object(), size);
    Helpers::SetBoxSize(lobby->object(), size);
    // The floors above move to fit the lobby's new height now, not at the frame's layout pass.
    if (SceneObject* tower = object().parent()) LayoutRebuilder::ForceRebuildLayoutImmediate(*tower);
}

TowerManager* BaseManager::Tower() const {
    return Helpers::BoundTower(towerManager, towerMissingLogged, "BaseManager");
}

} // namespace lumo
