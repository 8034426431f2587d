#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Image;

// One pip of a floor's milestone track; the floor view lights it and gives it the tier colour.
class MilestoneMarkerUIManager : public Component {
public:
    void ToggleIndicator(bool on);

    Image* indicator = nullptr; // the lit part of the pip
};

} // namespace lumo
