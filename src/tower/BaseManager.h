#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Image;
class TowerManager;
struct TowerSkin;

// The lobby at the foot of the tower and its picture in the tower skin (and the underground's). On the lobby's object,
// which is one band of the tower's column; the tower controller tells it when the skin changes.
class BaseManager : public Component {
public:
    // Uses the tower controller's selected skin when there is one, else `skin`.
    void SetSkin(const TowerSkin* skin);

    TowerManager* towerManager = nullptr;
    Image* lobby = nullptr; // the lobby picture (on this object or below it)
    Image* underground = nullptr; // the band below the lobby; takes the skin's picture as it is

private:
    // The tower controller the scene set; logs once when it set none.
    TowerManager* Tower() const;
    mutable bool towerMissingLogged = false; // the missing tower controller was reported
};

} // namespace lumo
