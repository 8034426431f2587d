/*
 * Uses `registered` to keep at most one entry of its own in the event's list: a second enable adds
 * nothing, and destruction while still enabled removes the entry before the pointer goes stale.
 */
#include "services/MobileAdsEventListener.h"

namespace lumo {

MobileAdsEventListener::~MobileAdsEventListener() {
    if (registered && gameEvent != nullptr) gameEvent->UnregisterListener(this);
}

void MobileAdsEventListener::OnEnable() {
    if (gameEvent == nullptr || registered) return;
    gameEvent->RegisterListener(this);
    registered = true;
}

void MobileAdsEventListener::OnDisable() {
    if (!registered) return;
    if (gameEvent != nullptr) gameEvent->UnregisterListener(this);
    registered = false;
}

void MobileAdsEventListener::OnEventRaised(const PrimaryAd* sender, const AdEventArgs& args) {
    response.Invoke(sender, args);
}

} // namespace lumo
