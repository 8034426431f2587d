#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Label;

// Shows an amount of money in two labels: "Rp" with the mantissa, and the magnitude word ("Juta"),
// which is shown only while it has text. Sits on a scene object beside its two labels, which the
// authored scene sets.
class CurrencyDisplay : public Component {
public:
    void SetDisplay(double number, bool isCapitalNotation);
    void SetDisplay(double number, bool isCapitalCurrency, bool isCapitalNotation);
    void SetDisplayFree(bool isCapital);
    double currency() const { return shown; }

    Label* mainText = nullptr;     // "Rp1,235"
    Label* notationText = nullptr; // "Juta"

private:
    void ShowNotation(bool visible);

    double shown = 0.0; // the last amount passed to SetDisplay
};

} // namespace lumo
