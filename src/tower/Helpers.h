#pragma once
#include "platform/Color.h"
#include "platform/Math.h"

#include <optional>
#include <string>
#include <string_view>

namespace lumo {

class Button;
class Image;
class SceneObject;
class TowerManager;
struct HireButtonLook;

// Small rules shared by the tower's skinned parts and its hire buttons.
class Helpers {
public:
    // The size `image` takes when it switches to `newSkin`: its current box scaled per axis by the
    // new picture's nominal size over the one it shows now.
    static Vector2 GetSkinImageSize(const Image& image, const std::string& newSkin);

    // Gives the object's box `size` whatever its anchors span (a stretched box grows beyond them).
    static void SetBoxSize(SceneObject& object, Vector2 size);
    // "#RRGGBB" or "#RRGGBBAA"; no value for anything else.
    static std::optional<Color> ParseHtmlColor(std::string_view text);
    // Puts one face of a hire button in one look: background picture and the button's state pictures.
    static void ApplyHireButtonLook(Image* background, Button* button, const HireButtonLook& look);
    // The tower controller the scene gave a part (`bound`); when it gave none, says so in the log
    // the first time (`logged` remembers) and the part goes without.
    static TowerManager* BoundTower(TowerManager* bound, bool& logged, std::string_view part);
};

} // namespace lumo
