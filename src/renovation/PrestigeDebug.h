#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

#include <cstdint>

namespace lumo {

class DataManager;
class Label;
class TowerManager;

// Carries out a renovation for the renovation screen and keeps the play screen's star read-out up
// to date; also the run summary and stars for diamonds. The only caller of DataManager::Prestige.
// On the play scene's services object.
class PrestigeDebug : public Component {
public:
    void Start() override; // refreshes the read-out

    void UpdateDisplay();
    void SetText();
    void Prestige(float bonusMultiplier);
    void UseDiamond(int32_t diamondCost);

    TowerManager* towerManager = nullptr; // re-bound after a renovation
    Label* body = nullptr;                // the run summary
    Label* prestigeDisplay = nullptr;     // the star read-out
    Label* ratingEarnedText = nullptr;    // stars granted by UseDiamond
    float plainBonusMultiplier = 0.0f;    // the plain renovation's, for the run summary's promise
    Reaction<> OnDiamondNotEnough;
    Reaction<> OnGotRating;
    // Fired once a renovation has been carried out and the game loaded again, before the tower is
    // re-bound (the drone restarts its schedule here).
    Reaction<> onRenovated;

private:
    // The game state service, always reached as the one instance; null before it exists.
    static DataManager* Data();
    // Money earned in this run (0 without a money record).
    static double RunMoney(const DataManager& dm);
};

} // namespace lumo
