#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class FigureAnimationController;
class FloorHost;
class HireGlobalHostButton;
class Image;
class TowerManager;
struct TowerSkin;

// The controller of the global host on the roof: when it may be hired, hiring and upgrading it,
// its figure and the roof's pictures in the tower skin. On the roof's object; the tower controller
// binds its host record after every load and decides when it is hireable.
class GlobalHostManager : public Component {
public:
    void Start() override;
    void Update() override;

    void HireHost();
    void UpdateHireHostButton();
    void UpdateHostAnimation();
    void SetSkin(const TowerSkin* skin);

    TowerManager* towerManager = nullptr;
    FloorHost* globalHost = nullptr;               // replaced by the save's record when the tower loads
    FigureAnimationController* host = nullptr;     // the global host's figure
    HireGlobalHostButton* hireHostButton = nullptr;
    bool globalHostHireable = false;               // the hire button is shown
    Image* roof = nullptr;
    Image* fence = nullptr;

private:
    // The tower controller the scene set; logs once when it set none.
    TowerManager* Tower() const;
    void ShowFigure();

    mutable bool towerMissingLogged = false; // the missing tower controller was reported
};

} // namespace lumo
