#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"

namespace lumo {

// A feature's request for a plain (non-rewarded) video advertisement; like RewardedAdRequest.
class VideoAdRequest : public Component {
public:
    virtual void OnStart() { onAdStart.Invoke(); }
    virtual void OnLeavingApp() { onLeavingApp.Invoke(); }
    virtual void OnClose() { onAdClose.Invoke(); }
    virtual void OnAdNotReady() { onAdNotReady.Invoke(); }

    Reaction<> onAdStart;
    Reaction<> onLeavingApp; // the player followed the advertisement out of the game
    Reaction<> onAdClose;
    Reaction<> onAdNotReady;
};

} // namespace lumo
