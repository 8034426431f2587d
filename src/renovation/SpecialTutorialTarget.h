#pragma once
#include <cstdint>

namespace lumo {

// The guide's low-gain warning as the renovation screen sees it: its state (0 idle, 1 shown,
// 2 dismissed, 3 closing; not stored, 0 at every launch) and the call that presents that state.
// The tutorial controller answers it and shows the warning on the guide's small phone.
class SpecialTutorialTarget {
public:
    virtual ~SpecialTutorialTarget() = default;
    virtual int32_t specialState() const = 0;
    virtual void SetSpecialState(int32_t state) = 0;
    virtual void SetSpecialTutorial() = 0; // presents specialState
};

} // namespace lumo
