#pragma once
#include "platform/scene/Reaction.h"
#include "platform/services/PrimaryAdNetwork.h"

#include <string>
#include <vector>

namespace lumo {

class MobileAdsEventListener;

// A reaction whose callbacks hear the advertisement that reported (the sender) and its arguments.
using MobileAdsEvent = Reaction<const PrimaryAd*, const AdEventArgs&>;

// One named callback of the primary ad network (loaded, opening, closed, rewarded...), raised by
// the ad adapter with the network's sender and arguments. An authored record like GameEvent: the
// play scene owns the events and hands them by pointer to the adapter and the listeners.
class MobileAdsGameEvent {
public:
    explicit MobileAdsGameEvent(std::string eventName = {}) : name(std::move(eventName)) {}

    // Calls every listener from the last registered to the first; one that unregisters itself
    // (or another already called) during its call makes nobody be skipped.
    void Raise(const PrimaryAd* sender, const AdEventArgs& args);
    void RegisterListener(MobileAdsEventListener* listener);   // duplicates allowed
    void UnregisterListener(MobileAdsEventListener* listener); // its first occurrence; none: nothing

    std::string name;                               // for the log and the developers
    std::vector<MobileAdsEventListener*> listeners; // in registration order
};

} // namespace lumo
