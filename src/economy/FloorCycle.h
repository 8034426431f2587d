#pragma once
#include <cstdint>

namespace lumo {

class Floor;

// What one fixed step of a floor's production did.
struct FloorStepResult {
    double credited = 0.0;     // money credited to the floor's currency this step
    bool finishedCycle = false; // at least one cycle (or one second of a fast floor) paid out
    bool becameIdle = false;   // the floor stopped and waits for a tap; `credited` is its pop-up
};

// The production rules of one floor, as plain functions over the record and its idle flag: the
// fixed-step tick, the tap, the level purchase, hiring, and the maximum affordable buy. The floor
// controller of the play screen and the balance simulator both run the game through these.
class FloorCycle {
public:
    static FloorStepResult Step(Floor& floor, bool& idle, float delta);
    // The tap on the studio: starts a cycle; wakes a hired host that is not working.
    static void Tap(Floor& floor, bool& idle);
    // Buys `amount` levels (the first level of floor 1 is free); opening a floor taps it.
    static bool BuyLevels(Floor& floor, bool& idle, int32_t amount);
    // Hires or levels the floor's host; a hired host starts production at once.
    static bool HireHost(Floor& floor, bool& idle);
    // The largest number of levels the floor's currency pays for, at least 1.
    static int32_t MaxBuyAmount(const Floor& floor);
    static bool HostWorking(const Floor& floor);
};

} // namespace lumo
