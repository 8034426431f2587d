#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Label;
class PopUpItem;
class PopUpManager;
class PrestigeAnimation;
class PrestigeDebug;
class SceneObject;

// One renovation as the player confirms it: the screens close, the action renovates, and the
// renovation scene plays; when the scene is over the stars it brought are shown. A plain confirm
// renovates once the scene's overlay covers the screen, so the tower is never seen snapping back
// to level 0; an advertisement's reward renovates at once (the advertisement covers the screen)
// and its scene waits for the advertisement to close. Owned by the play scene's services object.
class RenovationFlow : public Component {
public:
    // Renovates now with this bonus factor and writes the whole stars it brought.
    void Renovate(float bonusMultiplier);
    void PlayRenovationScene();
    // The plain confirm: the scene first, the renovation under its overlay.
    void RenovateUnderScene(float bonusMultiplier);
    // The scene's overlay covers the screen: a renovation waiting for it happens now, once.
    void OnSceneCovered();
    void ShowStarsReceived();

    PopUpManager* footerTabPopUp = nullptr;
    PopUpManager* childPopUp = nullptr;
    SceneObject* confirmPanel = nullptr;
    PrestigeDebug* action = nullptr;
    PrestigeAnimation* animation = nullptr;
    Label* stars = nullptr;       // the stars received
    PopUpItem* received = nullptr;
    bool sceneAfterAd = false;    // renovated on the advertisement's reward; the scene waits for it to close
    bool pending = false;         // confirmed; renovates when the overlay covers the screen
    float pendingFactor = 0.0f;   // the bonus factor of that renovation

private:
    // The confirmation, the footer's tab and the child stack's notices go before the scene.
    void CloseScreens();
};

} // namespace lumo
