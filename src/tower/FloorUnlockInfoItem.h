#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <functional>
#include <string>

namespace lumo {

class FloorUnlock;
class FloorUnlockInfoItem;
class Image;
class Label;
class SceneObject;

// How a milestone list makes its rows: the row's size and a function that builds one row object
// with its FloorUnlockInfoItem under the given parent. Authored by the scene; the lists keep it.
struct FloorUnlockRowTemplate {
    Vector2 size;                                                 // width and height of one row
    std::function<FloorUnlockInfoItem*(SceneObject& parent)> build; // returns the new row's item
};

// One row of a milestone list: the level to reach, the profit factor and whose floors it lifts,
// highlighted once reached. Owned by its row object; the list that made it keeps a pointer.
class FloorUnlockInfoItem : public Component {
public:
    // Writes the row for its milestone (nothing without one), reached or not.
    void UpdateDisplay(bool unlocked);

    // "PROFIT X" and the factor in its shortest form: "PROFIT X2", "PROFIT X1.5".
    static std::string MultiplierText(float multiplier);

    static constexpr Color kUnlockedTextColor{246.0f / 255.0f, 213.0f / 255.0f, 80.0f / 255.0f, 1.0f}; // gold
    static constexpr Color kLockedTextColor{218.0f / 255.0f, 218.0f / 255.0f, 218.0f / 255.0f, 1.0f};  // pale grey

    Image* targetIcon = nullptr;            // the floor the factor acts on, or the all-floors icon
    Image* multiplierBackground = nullptr;  // behind the factor text
    Label* floorUnlockLevelText = nullptr;
    Label* floorUnlockMultiplierText = nullptr;
    std::string unlockedSprite;             // background of a reached milestone
    std::string lockedSprite;               // background of one still ahead
    std::string allIcon;                    // target icon of a milestone for several floors
    std::string allIconGrey;                // the same while not reached
    FloorUnlock* floorUnlock = nullptr;     // the milestone shown; valid until the next load

private:
    void ShowTarget(bool unlocked);
    void Tint(Color color);
};

} // namespace lumo
