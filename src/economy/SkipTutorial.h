#pragma once

namespace lumo {

class PreferenceStore;

// What `lumo-tower --skip-tutorial` does to the player's store before the play scene is built: a
// store whose tutorial step is missing or unfinished gets the finished step and every one-off
// prompt key, so no tutorial starts. A stored step is never lowered, and a store whose tutorial is
// already finished is left exactly as it is. The program calls it; the store is the caller's.
//
// True when the store holds a finished tutorial afterwards (written in one transaction and flushed,
// so a crash right after start keeps it); false when the write failed.
bool SkipTutorial(PreferenceStore& store);

} // namespace lumo
