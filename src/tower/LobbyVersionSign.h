#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Label;
class TowerManager;
struct TowerSkin;

// The lobby's sign naming the tower's version: its text follows the skin the tower controller
// wears, whoever changed it. Owned by the sign's label object in the play scene.
class LobbyVersionSign : public Component {
public:
    void Start() override;      // writes the sign once, even before any skin is worn
    void LateUpdate() override; // rewrites it only when the worn skin changed

    TowerManager* tower = nullptr;
    Label* text = nullptr;

private:
    const TowerSkin* shown = nullptr; // the skin whose name is on the sign
    bool written = false;             // the sign has been written once

    void Refresh();
};

} // namespace lumo
