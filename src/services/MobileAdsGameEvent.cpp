#include "services/MobileAdsGameEvent.h"

#include "services/MobileAdsEventListener.h"

#include <algorithm>

namespace lumo {

void MobileAdsGameEvent::Raise(const PrimaryAd* sender, const AdEventArgs& args) {
    // The same walk as GameEvent::Raise: from the back, so a self-removal skips nobody.
    for (size_t i = listeners.size(); i > 0; --i) {
        if (i > listeners.size()) i = listeners.size();
        if (i == 0) break;
        listeners[i - 1]->OnEventRaised(sender, args);
    }
}

void MobileAdsGameEvent::RegisterListener(MobileAdsEventListener* listener) { listeners.push_back(listener); }

void MobileAdsGameEvent::UnregisterListener(MobileAdsEventListener* listener) {
    const auto found = std::find(listeners.begin(), listeners.end(), listener);
    if (found != listeners.end()) listeners.erase(found);
}

} // namespace lumo
