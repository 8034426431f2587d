/*
 * Drops a wrapped action, without queueing it, while the feedback stack is busy.
 */
#include "presentation/SpendGate.h"

#include "platform/Log.h"
#include "presentation/PopUpManager.h"

namespace lumo {

bool SpendGate::IsHeld() const { return feedback->IsBusy(); }

std::function<void()> SpendGate::Guard(std::function<void()> spend) const {
    // Copied so the wrapper may outlive this gate, though not its stack.
    const SpendGate gate = *this;
    return [gate, spend = std::move(spend)] {
        if (gate.IsHeld()) {
            Log::Info("Spend ignored: the last purchase is still being shown");
            return;
        }
        spend();
    };
}

} // namespace lumo
