#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

namespace lumo {

// A feature's own request for a rewarded advertisement: AdsLoader forwards the network's outcomes
// to the request it is serving, and the reactions (connected by the scene) say what the feature
// does. One per feature that offers an advertisement, on the feature's object.
class RewardedAdRequest : public Component {
public:
    virtual void OnStart() { onAdStart.Invoke(); }
    virtual void OnObtained() { onRewardedObtained.Invoke(); }
    virtual void OnClose() { onAdClose.Invoke(); }
    virtual void OnAdNotReady() { onAdNotReady.Invoke(); }

    Reaction<> onAdStart;          // the advertisement opened
    Reaction<> onRewardedObtained; // the player earned the reward
    Reaction<> onAdClose;          // it closed, after a reward or not
    Reaction<> onAdNotReady;       // nothing was loaded when asked
};

} // namespace lumo
