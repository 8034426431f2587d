/*
 * Compares the held and upcoming star counts with a marker's goal, stores the outcome for the
 * state getters, then passes the matching pictures, colours and dot to whichever widgets are set.
 */
#include "renovation/PrestigeMarker.h"

#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Toggle.h"

namespace lumo {
namespace {

// The casts come before the division because integer division would turn any channel below 255
// into 0.
constexpr Color Rgb(int r, int g, int b) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f, 1.0f};
}

constexpr Color kReachedNameColor = Rgb(80, 68, 90);     // dark plum
constexpr Color kReachedEffectColor = Rgb(255, 108, 100); // coral
constexpr Color kUnreachedColor = Rgb(148, 148, 148);    // grey, both texts

void Tint(Label* label, Color color) {
    if (label != nullptr) label->SetColor(color);
}

} // namespace

void PrestigeMarker::UpdateDisplay(double currentRating, double upcomingRating) {
    // Holding exactly the goal counts as reached.
    const bool reached = currentRating >= ratingGoal;
    if (reached) {
        marker = 0;
        iconLook = 0;
    } else {
        // With goal 10 and 4 held, 12 upcoming gives 1 and 9 gives 2; both draw the same grey
        // look.
        marker = upcomingRating >= ratingGoal ? 1 : 2;
        iconLook = 1;
    }
    if (iconBackground != nullptr) iconBackground->SetSprite(reached ? backround : disabledBackround);
    if (milestoneMarker != nullptr) milestoneMarker->SetIsOn(marker == 0);
    Tint(iconName, reached ? kReachedNameColor : kUnreachedColor);
    Tint(iconText, reached ? kReachedEffectColor : kUnreachedColor);
    if (icon != nullptr) icon->SetSprite(reached ? markerIcon : disabledMarkerIcon);
}

} // namespace lumo
