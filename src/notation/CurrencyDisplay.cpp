/*
 * Splits an amount into the text of two labels, with NotationExtension supplying the number and
 * the magnitude word. Either label may be null and is then skipped. The word label is switched on
 * or off at each update, so an amount shown after a free price gets its word back.
 */
#include "notation/CurrencyDisplay.h"

#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

#include <cctype>

namespace lumo {
namespace {

std::string Upper(std::string s) {
    // toupper is undefined for negative values other than EOF, hence the cast to unsigned char.
    for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

} // namespace

void CurrencyDisplay::SetDisplay(double number, bool isCapitalNotation) {
    SetDisplay(number, isCapitalNotation, isCapitalNotation);
}

void CurrencyDisplay::SetDisplay(double number, bool isCapitalCurrency, bool isCapitalNotation) {
    shown = number;
    // No test for NaN or infinity here: those show as Rp0 and RpInfinity.
    if (mainText != nullptr) {
        mainText->SetText((isCapitalCurrency ? "RP" : "Rp") + NotationExtension::CurrencyNumber(number));
    }
    const std::string word = NotationExtension::LongNotation(number);
    if (notationText != nullptr) notationText->SetText(isCapitalNotation ? Upper(word) : word);
    ShowNotation(!word.empty());
}

void CurrencyDisplay::SetDisplayFree(bool isCapital) {
    if (mainText != nullptr) mainText->SetText(isCapital ? "GRATIS" : "Gratis");
    // Only the labels change; currency() still returns the last amount given to SetDisplay.
    ShowNotation(false);
}

void CurrencyDisplay::ShowNotation(bool visible) {
    if (notationText != nullptr) notationText->SetEnabled(visible);
}

} // namespace lumo
