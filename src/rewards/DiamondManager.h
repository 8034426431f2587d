#pragma once
#include "platform/scene/Component.h"

#include <cstdint>

namespace lumo {

class Label;
class SceneObject;

// The header's diamond counter: the diamonds owned, as plain digits, in a layout that follows the
// number's width. On the counter's object in the play scene; the drone and the wheel refresh it
// after they credit diamonds.
class DiamondManager : public Component {
public:
    void Start() override { UpdateDisplay(); }

    void UpdateDisplay();
    // Only refreshes the counter: whoever grants diamonds credits them to the game state first.
    void AddDiamond(int32_t diamonds);

    SceneObject* diamondLayout = nullptr; // the layout group around the counter; null: none
    Label* diamondText = nullptr;
};

} // namespace lumo
