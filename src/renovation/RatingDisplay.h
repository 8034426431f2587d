#pragma once
#include "platform/scene/Component.h"

namespace lumo {

class Label;

// A star count written as its number and its notation word ("1,5" + "Ribu"), the word hidden when
// there is none. On a marker of the renovation track; its object owns it.
class RatingDisplay : public Component {
public:
    // Stores `number` and writes it: CurrencyNumber to mainText, LongNotation to notationText.
    void SetDisplay(double number);

    Label* mainText = nullptr;     // the number
    Label* notationText = nullptr; // the notation word; shown only when not empty
    double rating = 0.0;           // the last number shown
};

} // namespace lumo
