#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "platform/tween/Ease.h"
#include "platform/tween/SequenceHandle.h"

#include <functional>

namespace lumo {

class Image;
class RenovCrewController;
class SceneObject;
class ScrollView;
class TowerManager;

// The short full-screen scene of a renovation: a fade to the overlay, the tower under renovation
// with its two crews, a pan up the tower, a fade again, and back to the tower, which then plays its
// opening scroll. One per play scene (Instance()), on the renovation layer; it reads no game state.
class PrestigeAnimation : public Component {
public:
    ~PrestigeAnimation() override;
    static PrestigeAnimation* Instance();

    void OnEnable() override; // registers as Instance and remembers the view's position, once
    void OnDestroy() override;
    // Plays the scene; called again while it plays, it starts over from the beginning.
    void StartAnimation();
    bool isPlaying() const { return playing; }

    ScrollView* towerScroller = nullptr;   // the renovation view (hidden outside the scene)
    float towerNormalizedPos = 0.0f;       // its vertical position when first active; restored after
    SceneObject* prestigeCanvas = nullptr; // the scene's full-screen layer
    RenovCrewController* redCrew = nullptr;
    RenovCrewController* whiteCrew = nullptr;
    Image* overlay = nullptr;              // full-screen overlay of the fades
    TowerManager* towerManager = nullptr;  // plays the opening scroll afterwards
    float startDelay = 0.15f;
    float fadeInDur = 0.15f;
    Ease fadeInEasing = Ease::OutSine;
    float fadeOutDur = 0.2f;
    Ease fadeOutEasing = Ease::InSine;
    float panningDur = 1.0f;
    Ease panningEasing = Ease::OutSine;
    float panningStayDur = 0.5f;
    // The overlay has just covered the screen (the renovation view is shown under it): the moment
    // to change what lies beneath unseen.
    Reaction<> onCovered;
    Reaction<> onFinished;                 // the scene is over and the opening scroll has begun

private:
    void ShowRenovationView();
    void FinishAnimation();
    // Adds a fade of the overlay (a pause of the same length when there is none) to the sequence.
    void AppendFade(float alpha, float duration, Ease ease, std::function<void()> done);
    // Adds the pan of the view to its top (a pause when there is no view).
    void AppendPan();
    // The state outside the scene: view hidden and back at its place, overlay clear, layer hidden.
    void ResetScene();

    bool remembered = false; // towerNormalizedPos taken
    bool playing = false;    // a scene is running
    SequenceHandle sequence; // the running scene's sequence
};

} // namespace lumo
