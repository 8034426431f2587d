#pragma once
#include "platform/scene/Component.h"

#include <cstdint>

namespace lumo {

// The developer panel's time jump: the tower earns as if the given seconds had passed.
class TimeJumpDebug : public Component {
public:
    void TimeJump(int32_t seconds);
};

} // namespace lumo
