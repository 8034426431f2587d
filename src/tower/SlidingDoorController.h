#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

namespace lumo {

class Button;
class CurrencyDisplay;
class FloorManager;
class Image;
class Label;

// The two sliding doors in front of a floor that is not open yet, with the floor's name and its
// first-purchase button on them. On the door object of a floor; the floor view opens or closes it
// when it resets, the first-purchase button (bound in the scene) buys and opens it.
class SlidingDoorController : public Component {
public:
    void Start() override;
    void Update() override; // keeps the first-purchase button in step with the floor's buy button

    // Slides the doors apart (if closed) and plays the spinner-start sound in any case.
    void OpenDoor();
    // The same without time or sound.
    void InstantOpenDoor();
    // Shows both doors and, if they were apart, puts them back together at once.
    void InstantCloseDoor();

    // The scene gives the two door pictures (their objects are what slides).
    void SetDoors(Image* left, Image* right);
    Image* leftDoor() const { return _leftDoor; }
    Image* rightDoor() const { return _rightDoor; }
    bool isOpen() const { return doorOpen; }

    FloorManager* floorManager = nullptr;
    Label* floorNameText = nullptr;
    Button* firstBuyButton = nullptr;
    Label* firstBuyMultibuyText = nullptr;  // copies the floor's buy-amount text
    CurrencyDisplay* firstBuyText = nullptr; // the floor's price, or the free label
    Reaction<> onDoorOpen;
    Reaction<> onDoorClose;
    float slideDistance = 300.0f; // how far each door slides, in its parent's units
    float slideSeconds = 0.3f;

private:
    void OnLeftOpened();
    void FinishRunningSlides();

    Image* _leftDoor = nullptr;
    Image* _rightDoor = nullptr;
    bool doorOpen = false;
    bool sliding = false; // OpenDoor's slide is under way
};

} // namespace lumo
