#pragma once
#include "platform/Math.h"

#include <functional>
#include <string>

namespace lumo {

class Button;
class CurrencyDisplay;
class HireButtonFaces;
class Image;
class Label;
class SceneObject;

// The two faces of a hire button (a floor's or the roof's), under its parent's child "hire":
// the level face and the upgrade face with the price. Made by the tower's builders.
struct HireFaces {
    // A face: its picture is the button's, the host's icon sits at the left, the text fills the rest.
    static HireFaces Make(SceneObject& parent, Vector2 position, const std::string& icon);
    // Points a hire button at these faces, gives it their looks and makes the faces work it: a
    // tap on the level face shows the upgrade face, a finger held on that one keeps it up, a tap
    // on it runs `hireHost`.
    void Wire(HireButtonFaces& hire, std::function<void()> hireHost) const;

    SceneObject& object;
    Button& level;
    Image& levelImage;
    Image& levelIcon;
    Label& levelText;
    Button& upgrade;
    Image& upgradeImage;
    Image& upgradeIcon;
    CurrencyDisplay& price;
};

} // namespace lumo
