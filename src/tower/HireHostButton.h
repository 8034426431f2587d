#pragma once
#include "tower/HireButtonFaces.h"

#include <cstdint>
#include <string>

namespace lumo {

class FloorManager;

// A floor's two-faced hire button: the level face shows the floor host's level, the upgrade face
// the next level's price and buys it; while the tutorial explains hiring, its hand follows the
// first floor's faces. On the button's object in the floor; the floor view refreshes it.
class HireHostButton : public HireButtonFaces {
public:
    void ShowUpgradeButton(bool show) override;

    FloorManager* floorManager = nullptr;

protected:
    const FloorHost* Host() const override;
    const std::string& HostIcon(const FloorHost& host, bool canBuy) const override;
    void ShowLevel(Label& text, const FloorHost& host) override;
    void ShowPrice(CurrencyDisplay& display, double price) override;

private:
    std::string zeroLevel = "-";
    std::string nonZeroLevel = "LV ";
    int32_t prevLevel = 0;         // the level the text shows
    double nextLevelUpPrice = 0.0; // the price the display shows
};

} // namespace lumo
