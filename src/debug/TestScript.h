#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"

namespace lumo {

// A self-test the developers drop into a scene: when it first becomes active it writes two money
// amounts in the tower's notation and the colour blue in the save's form to the log, then reads a
// saved colour back through the same converter into `col`.
class TestScript : public Component {
public:
    void Start() override;

    static constexpr double kSmallAmount = 1234.5;   // a few thousand rupiah
    static constexpr double kLargeAmount = 5.5e15;   // far into the named magnitudes
    Color col{1.0f, 0.0f, 0.0f, 1.0f};               // red until the read-back
};

} // namespace lumo
