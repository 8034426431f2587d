#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class Button;
class Label;
class Scene;
class SceneObject;
class UiSystem;

// The test ad network's full-screen advertisement: a backdrop over the whole canvas that stops
// every press beneath it, the title "Iklan", a countdown and a close button that appears once the
// countdown ends. Built by TestAdNetwork as the last child of the scene's root and driven by it.
// While it shows it takes the player's input from the interface system, as the phone's own ad
// screen does: the back key reaches nothing beneath, and acts as the close button once it shows.
class TestAdView : public Component {
public:
    // Builds the view's object on top of `scene` and returns its component.
    static TestAdView* Create(Scene& scene, bool closableAtOnce);
    ~TestAdView() override;

    // Shows the whole seconds left (rounded up); at zero the countdown gives way to the button.
    void ShowSecondsLeft(float seconds);
    void ShowCloseButton();
    bool closeButtonShown() const;
    // Keeps the view above anything added to the root since it was built.
    void StayOnTop();
    // The back key: nothing during the countdown, then the close button.
    void PressBack();

    void OnEnable() override;
    void OnDisable() override;

    Reaction<> onClose;           // the close button was pressed
    std::function<void()> onGone; // the view is being removed (with its scene or after a close)

    static constexpr const char* kObjectName = "ad-view";
    static constexpr const char* kTitle = "Iklan";
    static constexpr const char* kBackdrop = "art/rewards/ad-view.svg";
    static constexpr const char* kCloseSprite = "art/rewards/ad-close.svg";
    static constexpr const char* kCountdownPlate = "art/rewards/ad-countdown.svg";

    Label* title = nullptr;     // "Iklan"
    Label* countdown = nullptr; // the whole seconds until the button appears
    Button* close = nullptr;    // inactive until the countdown ends

private:
    void Build(bool closableAtOnce);

    UiSystem* taken = nullptr; // whose input the view holds while it shows
    uint32_t takeHandle = 0;   // our hold on taken's input
};

} // namespace lumo
