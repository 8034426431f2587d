#pragma once
#include <functional>

namespace lumo {

class BackButtonManager;
class Button;
class DiamondManager;
class DroneManager;
class GameEvent;
class Label;
class MobileAdsScript;
class PrestigeAnimation;
class PrestigeDebug;
class PrestigeManager;
class SceneObject;
class SpecialTutorialTarget;
class TowerManager;
struct PopUpStacks;
struct RenovationScene;
struct RenovationScreens;
struct RewardNotices;

// Everything the renovation is wired to, after the rewards: the advertisement layer, the drone
// and the notices exist.
struct RenovationWiringInputs {
    const RenovationScreens& screens;
    const RenovationScene& scene;
    SceneObject& holder;            // the services object (always active)
    TowerManager& tower;
    DroneManager& drone;            // its timer restarts with a renovation
    Label& ratingReadOut;           // play/header/rating
    Button& footerButton;           // the footer's renovation tab
    const PopUpStacks& stacks;
    const RewardNotices& notices;
    GameEvent& diamondsShort;
    DiamondManager& headerCounter;
    DiamondManager& shopCounter;
    MobileAdsScript& mobileAds;
    BackButtonManager& back;
    SpecialTutorialTarget& warning; // the tutorial: warns when a renovation would bring few stars
};

// The renovation's components, for the areas wired after it (the tutorial).
struct RenovationHandles {
    PrestigeManager& screen;         // the renovation screen
    PrestigeDebug& action;           // renovates, and sells stars for diamonds
    PrestigeAnimation& animation;    // the renovation scene
};

// The renovation's components and bindings: the screen (PrestigeManager) refreshed each time the
// footer's tab opens it, the renovation action (PrestigeDebug) behind both confirmations, the
// header's star read-out, the run summary and the stars-for-diamonds offer, the tutorial's low-gain
// warning, the advertisement confirm through a rewarded-advertisement request of its own,
// and the scene that follows every renovation with the stars received after it.
class RenovationWiring {
public:
    static RenovationHandles Wire(const RenovationWiringInputs& in);
    // The screen's component on `holder` (always active, so its Start builds the track in the first
    // frame) with every field the screen's layout gives it: the marker templates, the version
    // pictures, the track and its bars, the texts, the confirmation and the guide's low-gain
    // warning (null: the warning is skipped). Its buttons and advertisement are left to Wire.
    static PrestigeManager& PlaceScreen(const RenovationScreens& screens, SceneObject& holder,
                                        SpecialTutorialTarget* warning);

private:
    static PrestigeManager& WireScreen(const RenovationWiringInputs& in, PrestigeDebug& action,
                                       SpecialTutorialTarget& warning);
    static void WireButtons(const RenovationWiringInputs& in, PrestigeManager& screen,
                            const std::function<void()>& refresh);
    // The stars-for-diamonds offer and its notice; a purchase refreshes the screen with `refreshScreen`.
    static void WireRatingOffer(const RenovationWiringInputs& in, PrestigeDebug& action,
                                const std::function<void()>& refreshScreen);
};

} // namespace lumo
