#include "services/SceneEvents.h"

namespace lumo {

// Each event is named after the field that holds it: the log and the developers see that name.
SceneEvents::SceneEvents()
    : OnApplicationPauseEvent("OnApplicationPauseEvent"), OnApplicationResumeEvent("OnApplicationResumeEvent"),
      OnCurrencyUpdated("OnCurrencyUpdated"), OnDiamondNotEnough("OnDiamondNotEnough"),
      toggleDebugOn("toggleDebugOn"), toggleDebugOff("toggleDebugOff"),
      rewardedLoadedEvent("rewardedLoadedEvent"), rewardedFailedToLoadEvent("rewardedFailedToLoadEvent"),
      rewardedFailedToShowEvent("rewardedFailedToShowEvent"), rewardedOpeningEvent("rewardedOpeningEvent"),
      rewardedClosedEvent("rewardedClosedEvent"), userEarnedRewardEvent("userEarnedRewardEvent"),
      videoLoadedEvent("videoLoadedEvent"), videoFailedToLoadEvent("videoFailedToLoadEvent"),
      videoOpeningEvent("videoOpeningEvent"), videoClosedEvent("videoClosedEvent"),
      videoLeaveAppEvent("videoLeaveAppEvent") {}

SceneEvents::~SceneEvents() = default;

} // namespace lumo
