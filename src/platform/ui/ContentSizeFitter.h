#pragma once
#include "platform/ui/LayoutController.h"

namespace lumo {

enum class FitMode {
    Unconstrained, // the fitter leaves this axis alone
    MinSize,
    PreferredSize,
};

// Sizes its own object to what its widgets ask for (a layout group's content, a label's text):
// scroll view content grows with its rows. Owned by its object.
class ContentSizeFitter : public LayoutController {
public:
    void SetLayoutAlong(Axis axis) override;
    bool ControlsOwnSize() const override { return true; }

    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

protected:
    LayoutInputs CurrentInputs() override;
};

} // namespace lumo
