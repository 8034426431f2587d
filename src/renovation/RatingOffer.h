#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Button;
class Label;

// The stars-for-diamonds offer: the stars a renovation would bring now, on a button usable only
// while that is at least one star (buying nothing for diamonds is no offer). Owned by the offer's
// button object on the renovation screen; the screen calls Refresh whenever the stars may move.
class RatingOffer : public Component {
public:
    void Start() override;
    void Refresh();

    Button* button = nullptr;
    Label* starsText = nullptr;
};

} // namespace lumo
