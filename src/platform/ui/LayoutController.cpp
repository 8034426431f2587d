/*
 * Tells whether a layout is stale by comparing current inputs with a saved snapshot.
 */
#include "platform/ui/LayoutController.h"

namespace lumo {

bool LayoutController::NeedsRebuild() { return dirty || CurrentInputs() != lastInputs; }

void LayoutController::MarkBuilt() {
    lastInputs = CurrentInputs();
    dirty = false;
}

} // namespace lumo
