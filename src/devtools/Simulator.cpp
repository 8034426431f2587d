#include "devtools/Simulator.h"

#include "devtools/ScratchStore.h"
#include "devtools/SimBot.h"
#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "economy/EconomyServices.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/GameData.h"
#include "economy/Renovation.h"
#include "platform/Clock.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace lumo {
namespace {

constexpr int64_t kSimulationStart = Simulator::kStartUtcSeconds;
constexpr double kHour = 3600.0;
constexpr double kDay = 86400.0;
constexpr int32_t kTutorialFirstFloorLevel = 21;  // the tutorial's path: the first floor to this level,
constexpr int32_t kTutorialFloors[] = {4, 5, 6, 7}; // then a purchase on each of these floors

// The tutorial as the economy asks about it: on until the tutorial's renovation is done.
class SimTutorial final : public TutorialQuery {
public:
    bool isTutorial() const override { return on; }
    bool on = false;
};

int32_t DayOf(double second) { return static_cast<int32_t>(std::floor(second / kDay)) + 1; }

// The first figure of the game state that is not finite or out of its range, named; empty when all
// hold. `finite` is cleared when the fault is a figure that is not finite.
std::string FigureFault(const DataManager& dm, bool& finite) {
    const LocalSave& save = dm.localSave;
    const auto bad = [&finite](double v) {
        if (!std::isfinite(v)) finite = false;
        return !std::isfinite(v) || v < 0.0;
    };
    if (bad(save.primaryCurrency->amount)) return "money is " + std::to_string(save.primaryCurrency->amount);
    if (bad(save.primaryCurrency->totalAmount)) return "the run's money is " + std::to_string(save.primaryCurrency->totalAmount);
    if (bad(save.currentRatings)) return "the stars held are " + std::to_string(save.currentRatings);
    if (save.globalHost->level < 0) return "the global host's level is " + std::to_string(save.globalHost->level);
    for (const Floor* floor : save.floors) {
        const std::string name = "floor " + std::to_string(floor->order);
        if (floor->owned < 0 || floor->owned == std::numeric_limits<int32_t>::max()) {
            return name + "'s level is " + std::to_string(floor->owned);
        }
        if (bad(static_cast<double>(floor->timer))) return name + "'s timer is " + std::to_string(floor->timer);
        if (bad(floor->revenueMultiplier)) return name + "'s revenue multiplier is " + std::to_string(floor->revenueMultiplier);
        if (bad(static_cast<double>(floor->speedMultiplier)) || floor->speedMultiplier == 0.0f) {
            return name + "'s speed multiplier is " + std::to_string(floor->speedMultiplier);
        }
        if (floor->host != nullptr && floor->host->level < 0) return name + "'s host level is " + std::to_string(floor->host->level);
    }
    return {};
}

// The whole simulated calendar: the sessions, the loads and saves between them, the renovations
// and the figures kept for the report.
class SimRun {
public:
    SimRun(const GameData& data, const SimOptions& simOptions, Simulator& owner)
        : options(simOptions), sim(owner), clock(kSimulationStart), dm(*scratch.store, clock, data.tables),
          bot(dm, simOptions.seed, simOptions.fixedStep, simOptions.strategy != "no-taps") {
        data.records.BindTo(dm.localSave);
        tutorial.on = options.tutorial;
        dm.services.tutorial = &tutorial;
        if (options.keepTimeline) bot.timeline = &result.timeline;
        stepsPerHour = static_cast<int64_t>(std::llround(kHour / static_cast<double>(options.fixedStep)));
        stepsPerSecond = static_cast<double>(stepsPerHour) / kHour;
    }

    SimResult Run() {
        dm.Start();
        bot.AfterLoad();
        RecordRatingRows();
        StartTutorial();
        const double total = options.hours * kHour;
        if (options.sessionsPerDay <= 0) {
            PlaySession({0, 1, 0.0, total});
            result.simulatedSeconds = now;
        } else {
            PlayCalendar(total);
            result.simulatedSeconds = total;
        }
        result.firstPurchaseOfFloor = bot.firstPurchaseOfFloor;
        result.finalMoney = bot.Money();
        result.finalStars = dm.localSave.currentRatings;
        return std::move(result);
    }

private:
    // N sessions a day, every 24/N hours from 08:00; the game is closed in between.
    void PlayCalendar(double total) {
        const double spacing = kDay / options.sessionsPerDay;
        int32_t lastDayReported = 0;
        for (int32_t k = 0;; ++k) {
            // The clock counts whole seconds, so sessions open on a whole second.
            const double start = std::floor(static_cast<double>(k) * spacing);
            if (start >= total) break;
            const SimSession session{k, k / options.sessionsPerDay + 1, start,
                                     std::min(start + options.sessionMinutes * 60.0, total)};
            if (k > 0) OpenGame(session);
            PlaySession(session);
            if (k % options.sessionsPerDay == options.sessionsPerDay - 1) {
                sim.onDayEnded.Invoke(session.day);
                lastDayReported = session.day;
            }
        }
        if (DayOf(total - 1.0) > lastDayReported) sim.onDayEnded.Invoke(DayOf(total - 1.0));
    }

    // The game starts again: it loads as a start does and the welcome back is closed plainly,
    // which adds nothing to what the load credited.
    void OpenGame(const SimSession& session) {
        now = session.start;
        SyncClock();
        dm.LoadLocalData();
        dm.timePassed = 0;
        bot.AfterLoad();
        CheckFigures();
        result.maxMoney = std::max(result.maxMoney, bot.Money());
        sim.onSessionLoaded.Invoke(session, dm);
    }

    void PlaySession(const SimSession& session) {
        const auto steps = static_cast<int64_t>(std::llround((session.end - session.start) / static_cast<double>(options.fixedStep)));
        const auto stepsPerWholeSecond = static_cast<int64_t>(std::llround(stepsPerSecond));
        const int64_t stepsPerDay = stepsPerHour * 24;
        waitStart = session.start;
        for (int64_t step = 1; step <= steps; ++step) {
            // Counted in whole steps so the clock does not drift with the 32-bit step.
            now = session.start + static_cast<double>(step) / stepsPerSecond;
            bot.Step(now);
            ++activeSteps;
            if (tutorialDone && tutorial.on) FinishTutorial();
            TrackWait();
            if (activeSteps % stepsPerWholeSecond == 0) EverySecond();
            if (activeSteps % stepsPerHour == 0) result.renovationStars.emplace_back(now, dm.GetNextPrestigeRatings());
            if (options.sessionsPerDay <= 0 && activeSteps % stepsPerHour == 0) Sample();
            if (options.sessionsPerDay <= 0 && activeSteps % stepsPerDay == 0) {
                sim.onDayEnded.Invoke(static_cast<int32_t>(activeSteps / stepsPerDay));
            }
        }
        CloseGame(session);
    }

    // The game is paused or closed: it saves, as the tower does on a pause or a quit.
    void CloseGame(const SimSession& session) {
        SyncClock();
        dm.SaveLocalData();
        CheckFigures();
        if (options.sessionsPerDay > 0) Sample();
        sim.onSessionSaved.Invoke(session, dm, scratch.folder / "prefs.sqlite");
    }

    void EverySecond() {
        dm.StepPlayTime(1.0f);
        CheckFigures();
        if (tutorial.on || options.renovate == RenovatePolicy::Never) return;
        if (Simulator::RenovationWorthIt(options.renovate, dm.GetNextPrestigeRatings(), dm.localSave.currentRatings)) {
            Renovate();
        }
    }

    // The tutorial's path, as its steps wait for purchases: the first floor at its level, then a
    // purchase on each of its floors in turn (a floor the tower lacks is passed over). The bot plays
    // as it likes meanwhile, as the tutorial lets a player; at the path's end comes the tutorial's
    // renovation, after which the tutorial is over.
    void StartTutorial() {
        if (!tutorial.on) return;
        tutorialListener = bot.onLevelBought.Connect([this](int32_t order) { AdvanceTutorial(order); });
        AdvanceTutorial(0);
    }

    void AdvanceTutorial(int32_t boughtOrder) {
        if (tutorialStage == 0) {
            const Floor* first = bot.FloorOfOrder(1);
            if (first != nullptr && first->owned < kTutorialFirstFloorLevel) return;
            tutorialStage = 1;
            boughtOrder = 0; // the purchase that reached the level is not the next floor's
        }
        while (tutorialStage <= std::size(kTutorialFloors)) {
            const int32_t waitedFor = kTutorialFloors[tutorialStage - 1];
            if (bot.FloorOfOrder(waitedFor) != nullptr && boughtOrder != waitedFor) return;
            ++tutorialStage;
            boughtOrder = 0;
        }
        tutorialDone = true;
    }

    void FinishTutorial() {
        Renovate();
        tutorial.on = false;
        bot.onLevelBought.Disconnect(tutorialListener);
    }

    // The plain confirm, through the game's renovation rule.
    void Renovate() {
        SyncClock();
        const double before = dm.localSave.currentRatings;
        Renovation::Renovate(dm, options.plainBonusMultiplier);
        result.renovations.push_back({now, before, dm.localSave.currentRatings});
        RecordRatingRows();
        bot.AfterLoad();
        CheckFigures();
    }

    void Sample() {
        const LocalSave& save = dm.localSave;
        result.samples.push_back({now, save.currentRatings, save.moneyTotalsOnLastPrestige + save.primaryCurrency->totalAmount});
    }

    void RecordRatingRows() {
        const auto& rows = dm.ratingUpgradesData.rows;
        rowsSeen.resize(rows.size(), false);
        for (size_t i = 0; i < rows.size() && i < rowsSeen.size(); ++i) {
            if (rowsSeen[i] || rows[i].milestone > dm.localSave.currentRatings) continue;
            rowsSeen[i] = true;
            result.ratingRows.push_back({rows[i].milestone, now});
        }
    }

    void TrackWait() {
        result.maxMoney = std::max(result.maxMoney, bot.Money());
        if (bot.CanAffordSomething()) {
            waitStart = now;
            return;
        }
        if (now - waitStart > result.longestActiveWaitSeconds) {
            result.longestActiveWaitSeconds = now - waitStart;
            result.longestActiveWaitDay = DayOf(waitStart);
        }
    }

    // The first figure out of range is kept; the run goes on, as the game would.
    void CheckFigures() {
        if (!result.fault.empty()) return;
        bool finite = true;
        const std::string fault = FigureFault(dm, finite);
        if (fault.empty()) return;
        result.finite = finite;
        result.fault = fault + " at second " + std::to_string(static_cast<int64_t>(now));
    }

    void SyncClock() { clock.Set(kSimulationStart + static_cast<int64_t>(std::floor(now + 1e-6))); }

    SimOptions options;
    Simulator& sim;
    ManualClock clock;
    ScratchStore scratch;
    DataManager dm;
    SimTutorial tutorial;
    SimBot bot;
    size_t tutorialStage = 0;     // 0: the first floor's level; k: waits for a purchase on the k-th tutorial floor
    bool tutorialDone = false;    // the path is walked; its renovation comes next
    uint32_t tutorialListener = 0;
    std::vector<bool> rowsSeen;   // per rating row: its unlock is recorded
    int64_t stepsPerHour = 0;
    double stepsPerSecond = 0.0;
    int64_t activeSteps = 0;      // fixed steps of play so far, every session counted
    double waitStart = 0.0;       // when the current stretch with nothing affordable began
    double now = 0.0;             // calendar seconds from the start
    SimResult result;
};

} // namespace

Simulator::Simulator(const GameData& gameData, SimOptions simOptions) : game(gameData), options(std::move(simOptions)) {}

SimResult Simulator::Run() { return SimRun(game, options, *this).Run(); }

const std::vector<std::string>& Simulator::Strategies() {
    static const std::vector<std::string> names{"default", "no-taps"};
    return names;
}

bool Simulator::RenovationWorthIt(RenovatePolicy policy, double upcoming, double held) {
    if (!(std::floor(upcoming) >= 1.0)) return false;
    switch (policy) {
    case RenovatePolicy::Never: return false;
    case RenovatePolicy::Forecast: return upcoming >= held * 0.5;
    case RenovatePolicy::Double: return upcoming >= held;
    }
    return false;
}

} // namespace lumo
