#include "tower/LobbyVersionSign.h"

#include "platform/ui/Label.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

namespace lumo {

void LobbyVersionSign::Start() { Refresh(); }

void LobbyVersionSign::LateUpdate() { Refresh(); }

// The worn skin is compared every frame; its name is copied to the sign only when it changed.
void LobbyVersionSign::Refresh() {
    const TowerSkin* skin = tower != nullptr ? tower->selectedSkin : nullptr;
    if (skin == shown && written) return;
    shown = skin;
    written = true;
    if (text != nullptr) text->SetText(skin != nullptr ? skin->name : "");
}

} // namespace lumo
