#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

namespace lumo {

class Image;

// A three-piece progress bar (left cap, stretchable middle, right cap); the owner writes
// `fillAmount` and the bar follows every frame. On the bar's object; the scene sets the images.
class SplitBar : public Component {
public:
    void Start() override;
    void Update() override;
    // Applies `fillAmount` and `color` now (also done every frame).
    void Refresh();

    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    Image* leftImage = nullptr;
    Image* midImage = nullptr;
    Image* rightImage = nullptr;
    float fillAmount = 0.0f; // 0..1

private:
    void TakeInitialSizes();

    bool measured = false;
    float leftWidth = 0.0f, midWidth = 0.0f, rightWidth = 0.0f; // initial widths
    float totalLength = 0.0f;                                    // their sum
};

} // namespace lumo
