/*
 * Feeds the shared two-faced button with the global host's data: the host is looked up through the
 * manager on every call, the icons come from this button's own fields, and level and price are
 * rewritten each time without caching.
 */
#include "tower/HireGlobalHostButton.h"

#include "economy/FloorHost.h"
#include "notation/CurrencyDisplay.h"
#include "platform/ui/Label.h"
#include "tower/GlobalHostManager.h"

namespace lumo {

const FloorHost* HireGlobalHostButton::Host() const {
    return globalHostManager != nullptr ? globalHostManager->globalHost : nullptr;
}

const std::string& HireGlobalHostButton::HostIcon(const FloorHost& /*host*/, bool canBuy) const {
    return canBuy ? availableHostSprite : unavailableHostSprite;
}

void HireGlobalHostButton::ShowLevel(Label& text, const FloorHost& host) {
    text.SetText(host.level <= 0 ? "-" : "LV " + std::to_string(host.level));
}

void HireGlobalHostButton::ShowPrice(CurrencyDisplay& display, double price) { display.SetDisplay(price, false); }

} // namespace lumo
