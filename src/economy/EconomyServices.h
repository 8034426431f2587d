#pragma once
#include <cstdint>

namespace lumo {

// The tower-wide state that the floor and host records read, and what they tell the tower after a
// purchase. The DataManager provides it and binds its floors and hosts to it at every load; a
// record bound to none counts no boost, no stars and no paid multiplier, and reports nothing.
class TowerEconomy {
public:
    virtual ~TowerEconomy() = default;
    virtual bool ProfitBoostRunning() const = 0; // the x3 boost has time left
    virtual double RatingBonus() const = 0;      // stars held x share of one star + 1
    virtual double PaidMultiplier() const = 0;   // the profit multiplier bought with diamonds
    virtual void ReportFloorUnlock(int32_t floorOrder) = 0; // a floor's first level was paid for
    // Milestones of any floor may have changed: every floor's multipliers are worked out again.
    virtual void CalculateAllFloorMultipliers() = 0;
};

// The outside calls the economy makes. Each is bound by the part of the game that provides it
// (analytics, notifications, the tower skin changer, the tutorial); an unbound one is skipped.

// The analytics events the economy reports.
class EconomyAnalytics {
public:
    virtual ~EconomyAnalytics() = default;
    virtual void LogFloorUnlockEvent(int32_t floorOrder) = 0;
    virtual void LogRatingBonusEvent(int32_t row) = 0; // 1-based row of the rating table
    virtual void LogRenovasiEvent(int32_t count) = 0;
};

// The local notifications the economy schedules.
class EconomyNotifications {
public:
    virtual ~EconomyNotifications() = default;
    virtual void ScheduleBonusProfitNotif(int32_t seconds) = 0;
    virtual void ScheduleTimeToPrestigeNotif(int32_t seconds) = 0;
    virtual void CancelTimeToPrestigeNotif() = 0;
};

// The tower skin changer: applies a skin and, when asked, stores it under "actScn".
class TowerSkinTarget {
public:
    virtual ~TowerSkinTarget() = default;
    virtual void ChangeSkin(int32_t skin, bool store) = 0;
};

// What the economy asks the tutorial.
class TutorialQuery {
public:
    virtual ~TutorialQuery() = default;
    virtual bool isTutorial() const = 0;
};

// The bindings, held by the DataManager; null = not (yet) present in the scene.
struct EconomyServices {
    EconomyAnalytics* analytics = nullptr;
    EconomyNotifications* notifications = nullptr;
    TowerSkinTarget* skinChanger = nullptr;
    const TutorialQuery* tutorial = nullptr;
};

} // namespace lumo
