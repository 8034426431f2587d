#pragma once
#include "tower/HireButtonFaces.h"

#include <string>

namespace lumo {

class GlobalHostManager;

// The roof's two-faced hire button for the global host: the level face shows the global host's
// level, the upgrade face the next level's price and buys it. On the button's object on the roof;
// the global host controller refreshes it every frame.
class HireGlobalHostButton : public HireButtonFaces {
public:
    GlobalHostManager* globalHostManager = nullptr;
    std::string unavailableHostSprite; // the global host's icon while its next level is out of reach
    std::string availableHostSprite;

protected:
    const FloorHost* Host() const override;
    const std::string& HostIcon(const FloorHost& host, bool canBuy) const override;
    void ShowLevel(Label& text, const FloorHost& host) override;
    void ShowPrice(CurrencyDisplay& display, double price) override;
};

} // namespace lumo
