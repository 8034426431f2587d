#pragma once
#include "economy/EconomyServices.h"
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class AnalyticsService;
class PreferenceStore;

// Reports the game's progress milestones to the analytics service, each (but the renovation) at
// most once per installation: a flag in the preference store remembers what was sent. One per
// game, reachable through Instance(); the play scene owns it and binds it to the economy.
class AnalyticsManager : public Component, public EconomyAnalytics {
public:
    AnalyticsManager(AnalyticsService& service, PreferenceStore& store);
    ~AnalyticsManager() override;

    static AnalyticsManager* Instance();

    void LogFloorUnlockEvent(int32_t floor) override;
    void LogFloor5BonusEvent(int32_t bonus);
    void LogFloor10BonusEvent(int32_t bonus);
    void LogRatingBonusEvent(int32_t bonus) override;
    void LogRenovasiEvent(int32_t count) override;
    void LogTutorialShownEvent(const std::string& phase);

    void Awake() override;
    void OnApplicationPause(bool paused) override;

private:
    void Activate();
    // Sends the event unless its once-only key is already stored, then stores the key.
    void SendOnce(const std::string& key, const std::string& event, const std::string& parameter, int64_t value);

    AnalyticsService& service;
    PreferenceStore& store;
};

} // namespace lumo
