#include "renovation/RatingDisplay.h"

#include "notation/NotationExtension.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"

#include <string>

namespace lumo {

void RatingDisplay::SetDisplay(double number) {
    rating = number;
    if (mainText != nullptr) mainText->SetText(NotationExtension::CurrencyNumber(number));
    if (notationText != nullptr) {
        std::string word = NotationExtension::LongNotation(number);
        // Small counts have no word; an empty label would still take its place in the layout.
        notationText->object().SetActive(!word.empty());
        notationText->SetText(std::move(word));
    }
}

} // namespace lumo
