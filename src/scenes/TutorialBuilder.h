#pragma once
#include "platform/Math.h"
#include "tutorial/TutorialManager.h" // TutorialLayout

#include <array>
#include <filesystem>

namespace lumo {

class Button;
class GuideAnimationController;
class SceneObject;
class SpotlightDim;
struct BoostPanel;
struct FloorHandles;
struct FooterHandles;
struct HeaderHandles;
struct PopUpStacks;
struct RenovationPanel;
struct ShopHandles;
struct ShopPanel;

// What the tutorial's layer is laid out over: its own layer and every screen whose controls the
// guide points at or covers.
struct TutorialInputs {
    SceneObject& layer;                      // play/tutorial, made hidden by the play scene's layers
    const std::filesystem::path& dataFolder; // the guide's skeleton
    const HeaderHandles& header;
    const FooterHandles& footer;
    const FloorHandles& firstFloor;          // the floor of order 1
    const ShopPanel& shop;
    const BoostPanel& boost;
    const RenovationPanel& renovation;
    const PopUpStacks& stacks;               // the global stack's dim is the pop-ups' dim
};

// The layer as built: every object the tutorial controller drives, the guides on its two phones,
// and the dims and buttons the wiring binds.
struct TutorialHandles {
    TutorialLayout layout;
    GuideAnimationController& guide;      // on the large phone
    GuideAnimationController& guideSmall; // on the small phone
    SpotlightDim& overlay;                // the dim behind the guide
    SpotlightDim& phoneOverlay;           // the invisible tap blocker over the footer's screens
    SpotlightDim& headerOverlay;
    std::array<SpotlightDim*, 4> prestigeOverlays;
    Button& freeProfitButton;
    Button& multiplierFreeButton;
};

// What the tutorial's reports and free offers are bound to, once every screen is wired.
struct TutorialWiringInputs {
    const TutorialHandles& tutorial;
    TutorialManager& manager;
    const FooterHandles& footer;
    const HeaderHandles& header;
    const FloorHandles& firstFloor;
    const ShopHandles& shop;              // the free offer credits the first profit offer
    const BoostPanel& boost;
    const RenovationPanel& renovation;
};

// Lays out the tutorial's layer (the dim behind the guide, the large phone with the guide, its
// incoming call and its two bubbles, the small phone for the footer's screens, the pointing hand)
// and the tutorial's covers and free offers on the screens it walks through; and binds the reports
// of the controls the hand points at that the controller cannot see for itself.
class TutorialBuilder {
public:
    // The layer ("play/tutorial"), made empty and hidden as the next child of the play scene's
    // root; the play scene's layers put it over the pop-up stacks.
    static SceneObject& MakeLayer(SceneObject& root);
    static TutorialHandles Build(const TutorialInputs& in);
    // Hands the controller its layout, guides and footer menu, lets the dims leave the pointed
    // control lit, and binds each pointed control's click (after the control's own action) to the
    // step that waits for it.
    static void Wire(const TutorialWiringInputs& in);

    static constexpr Vector2 kPhoneSize{300.0f, 520.0f};
    static constexpr Vector2 kSmallPhoneSize{200.0f, 340.0f};
    static constexpr Vector2 kCursorSize{120.0f, 120.0f};
    static constexpr Vector2 kFingertip{14.0f, 10.0f}; // from the hand picture's top-left corner
    // The small phone's places in the layer: its own (over the shop), then by smallPhonePos index.
    static constexpr Vector3 kSmallPhoneAt{-230.0f, -470.0f, 0.0f};
};

} // namespace lumo
