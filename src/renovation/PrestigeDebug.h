#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <cstdint>

namespace lumo {

class DataManager;
class DroneManager;
class Label;
class TowerManager;

// Carries out a renovation for the renovation screen and keeps the play screen's star read-out up
// to date; also the run summary and stars for diamonds. The only caller of DataManager::Prestige.
// On the play scene's services object.
class PrestigeDebug : public Component {
public:
    void Start() override; // takes the game state service and refreshes the read-out

    void UpdateDisplay();
    void SetText();
    void Prestige(float bonusMultiplier);
    void UseDiamond(int32_t diamondCost);

    TowerManager* towerManager = nullptr; // re-bound after a renovation
    DroneManager* droneManager = nullptr; // its timer restarts after a renovation; null: no drone
    Label* body = nullptr;                // the run summary
    Label* prestigeDisplay = nullptr;     // the star read-out
    Label* ratingEarnedText = nullptr;    // stars granted by UseDiamond
    Reaction<> OnDiamondNotEnough;
    Reaction<> OnGotRating;

private:
    // The game state service: the one taken at Start, or the current instance before that.
    DataManager* Data();
    // Money earned in this run (0 without a money record).
    static double RunMoney(const DataManager& dm);

    DataManager* dataManager = nullptr;
};

} // namespace lumo
