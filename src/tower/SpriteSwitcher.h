#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class FloorManager;
class Image;

// A picture that follows whether a floor is open: `notOwned` while its level is 0, `owned` after.
// On the image's object; the scene sets the floor controller and the two pictures.
class SpriteSwitcher : public Component {
public:
    void Start() override;
    void Update() override;

    FloorManager* floorManager = nullptr;
    std::string owned;    // picture of an open floor (a path under data/); empty: left as it is
    std::string notOwned; // picture while the floor is not open yet

private:
    void Apply();

    Image* image = nullptr; // the image on this object, taken at Start
};

} // namespace lumo
