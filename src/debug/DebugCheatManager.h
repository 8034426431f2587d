#pragma once
#include "platform/scene/Component.h"

#include <cstdint>
#include <string>

namespace lumo {

// The developer panel's cheats: free diamonds, the bought profit multiplier taken away, and a
// line in the log to show a binding works.
class DebugCheatManager : public Component {
public:
    void AddDiamond(int32_t amount);
    // The floors keep their revenue until their next recalculation (a purchase, a host level, a load).
    void ResetPaidMultiplier();
    void DebugTestComponent(const std::string& tes);
};

} // namespace lumo
