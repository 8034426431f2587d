#pragma once
#include "platform/scene/Component.h"
#include "services/GameEvent.h"
#include "services/MobileAdsGameEvent.h"

namespace lumo {

// The game's events, owned by the play scene (on its services object) for as long as it runs: the
// tower's pause, resume and money refresh, the shortage of diamonds, and the primary ad network's
// callbacks. Whoever raises or listens is handed a pointer to one of them.
class SceneEvents : public Component {
public:
    SceneEvents();
    ~SceneEvents() override;

    GameEvent OnApplicationPauseEvent;
    GameEvent OnApplicationResumeEvent;
    GameEvent OnCurrencyUpdated;
    GameEvent OnDiamondNotEnough;
    GameEvent toggleDebugOn;  // the developer panel switched debug mode on
    GameEvent toggleDebugOff;
    MobileAdsGameEvent rewardedLoadedEvent;
    MobileAdsGameEvent rewardedFailedToLoadEvent;
    MobileAdsGameEvent rewardedFailedToShowEvent;
    MobileAdsGameEvent rewardedOpeningEvent;
    MobileAdsGameEvent rewardedClosedEvent;
    MobileAdsGameEvent userEarnedRewardEvent;
    MobileAdsGameEvent videoLoadedEvent;
    MobileAdsGameEvent videoFailedToLoadEvent;
    MobileAdsGameEvent videoOpeningEvent;
    MobileAdsGameEvent videoClosedEvent;
    MobileAdsGameEvent videoLeaveAppEvent;
};

} // namespace lumo
