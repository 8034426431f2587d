/*
 * Turns progress milestones into analytics events and reports the app as active. Awake and each
 * return from pause go through Activate, which initialises the service first when needed. The
 * once-only events build a preference key, send only if the store lacks it and then write it; the
 * renovation event skips that check.
 */
#include "services/AnalyticsManager.h"

#include "economy/PreferenceKeys.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/services/AnalyticsService.h"

namespace lumo {
namespace {

AnalyticsManager* gInstance = nullptr;

} // namespace

AnalyticsManager::AnalyticsManager(AnalyticsService& analytics, PreferenceStore& preferences)
    : service(analytics), store(preferences) {}

AnalyticsManager::~AnalyticsManager() {
    if (gInstance == this) gInstance = nullptr;
}

AnalyticsManager* AnalyticsManager::Instance() { return gInstance; }

void AnalyticsManager::Awake() {
    // The first instance to wake stays the shared one; a later one still activates the service but
    // does not replace it.
    if (gInstance == nullptr) gInstance = this;
    Activate();
}

void AnalyticsManager::OnApplicationPause(bool paused) {
    if (!paused) Activate();
}

void AnalyticsManager::Activate() {
    if (service.IsInitialised()) {
        service.ActivateApp();
        return;
    }
    // The service is not ready yet, so activation waits for the initialisation callback.
    service.Initialise([this] { service.ActivateApp(); });
}

void AnalyticsManager::SendOnce(const std::string& key, const std::string& event, const std::string& parameter,
                                int64_t value) {
    if (store.HasKey(key)) return;
    service.LogAppEvent(event, std::nullopt, {{parameter, value}});
    // Written after the event is logged, so a stop between the two steps repeats the event instead
    // of losing it. The check above looks only for the key, not its value.
    store.SetInt(key, 1);
}

void AnalyticsManager::LogFloorUnlockEvent(int32_t floor) {
    SendOnce(PreferenceKeys::FloorUnlockKey(floor), "Floor Unlock", "Floor", floor);
}

void AnalyticsManager::LogFloor5BonusEvent(int32_t bonus) {
    SendOnce(PreferenceKeys::Floor5BonusKey(bonus), "Floor 5 Bonus", "Bonus", bonus);
}

void AnalyticsManager::LogFloor10BonusEvent(int32_t bonus) {
    SendOnce(PreferenceKeys::Floor10BonusKey(bonus), "Floor 10 Bonus", "Bonus", bonus);
}

void AnalyticsManager::LogRatingBonusEvent(int32_t bonus) {
    SendOnce(PreferenceKeys::RatingBonusKey(bonus), "Rating Bonus", "Bonus", bonus);
}

void AnalyticsManager::LogRenovasiEvent(int32_t count) {
    // Every renovation is reported: there is no once-only key.
    service.LogAppEvent("Renovasi", std::nullopt, {{"Count", int64_t{count}}});
}

// Repeats the steps of SendOnce because the phase is text and SendOnce takes an integer value.
void AnalyticsManager::LogTutorialShownEvent(const std::string& phase) {
    const std::string key = PreferenceKeys::TutorialShownKey(phase);
    if (store.HasKey(key)) return;
    service.LogAppEvent("Tutorial Shown", std::nullopt, {{"Phase", phase}});
    store.SetInt(key, 1);
}

} // namespace lumo
