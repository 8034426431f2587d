#pragma once

namespace lumo {

class DataManager;

// One renovation as the game carries it out: the game state service renovates (stars for the
// run's money, times the bonus factor, and the tower back to level 0) and the game loads again, so
// the model is rebuilt for the new star count. The renovation action of the play scene and the
// balance simulator both renovate through this; what each shows around it is their own.
class Renovation {
public:
    static void Renovate(DataManager& dm, float bonusMultiplier);
};

} // namespace lumo
