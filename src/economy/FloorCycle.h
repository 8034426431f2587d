#pragma once
#include <cstdint>

namespace lumo {

class Floor;
class FloorHost;

// What one fixed step of a floor's production did.
struct FloorStepResult {
    double credited = 0.0;     // money credited to the floor's currency this step
    bool finishedCycle = false; // at least one cycle (or one second of a fast floor) paid out
    bool becameIdle = false;   // the floor stopped and waits for a tap; `credited` is its pop-up
};

// What a tap on the studio did.
struct FloorTap {
    bool started = false;  // the floor is open, so a cycle runs now
    bool wokeHost = false; // a hired host that was resting went back to work
};

// What a tap on the buy button did.
struct FloorPurchase {
    bool bought = false; // levels were added (paid for, or the gift)
    bool gift = false;   // floor 1's first level, given for nothing
    bool opened = false; // the floor counts as just opened, so it was tapped: `tap` says what that did
    FloorTap tap;
};

// The production and purchase rules of one floor, as plain functions over the record and its idle
// flag: the fixed-step tick, the tap, the level purchase (with floor 1's free first level and the
// tap that starts a floor just opened), hiring, and the maximum affordable buy. The floor
// controller of the play screen and the balance simulator both play the game through these and
// add only what they show or decide around them.
class FloorCycle {
public:
    static FloorStepResult Step(Floor& floor, bool& idle, float delta);
    // The tap on the studio: starts a cycle; wakes a hired host that is not working.
    static FloorTap Tap(Floor& floor, bool& idle);
    // Buys `amount` levels (the first level of floor 1 is free); opening a floor taps it. A purchase
    // the money does not cover changes neither money nor level.
    static FloorPurchase BuyLevels(Floor& floor, bool& idle, int32_t amount);
    // Hires or levels the floor's host; a hired host starts production at once.
    static bool HireHost(Floor& floor, bool& idle);
    // Hires or levels the tower-wide host on the roof, which then works for every floor.
    static bool HireGlobalHost(FloorHost& host);
    // Whether a floor just loaded waits for a tap: a hired host runs it; without one, a cycle that
    // was running at the save goes on and a floor with none waits.
    static bool IdleAfterLoad(const Floor& floor);
    // Floor 1's first level is given, not sold.
    static bool IsGift(const Floor& floor);
    // What a purchase of `amount` levels costs: nothing for the gift, else the geometric price.
    static double PurchasePrice(const Floor& floor, int32_t amount);
    // The largest number of levels the floor's currency pays for, at least 1.
    static int32_t MaxBuyAmount(const Floor& floor);
    static bool HostWorking(const Floor& floor);
};

} // namespace lumo
