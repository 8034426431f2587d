#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Label;

// The statistics panel: money and stars held, money since the last renovation and in all, the
// total of all floor levels, renovations done and play time. Reads the game state, never changes
// it. Owned by its object in the info panel; the panel's tab runs UpdateDisplay.
class StatisticManager : public Component {
public:
    // Writes every label from the game state; nothing without one.
    void UpdateDisplay();

    Label* currentMoneyText = nullptr;
    Label* currentRatingText = nullptr;       // stars held, after a star sprite
    Label* currentSessionMoneyText = nullptr; // money earned since the last renovation
    Label* lifetimeMoneyText = nullptr;       // money earned in all runs
    Label* floorLevelTotalText = nullptr;     // sum of every floor's level
    Label* totalPrestigeCountText = nullptr;  // renovations done
    Label* playtimeText = nullptr;
};

} // namespace lumo
