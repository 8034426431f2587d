#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

#include <cstdint>
#include <functional>
#include <string>

namespace lumo {

class Image;
class Label;
class PrestigeMarker;
class RatingDisplay;
class SceneObject;
class Toggle;

enum class PrestigeMarkerType : int16_t { RatingBonus = 0, Tower = 1 };

// How the renovation screen makes a marker of its track: the size of one marker and a builder that
// makes its objects under the track's content and returns the marker (set up by the scene).
struct PrestigeMarkerTemplate {
    Vector2 size;                                             // width and height of one marker
    std::function<PrestigeMarker*(SceneObject& parent)> build; // returns the new marker
};

// One marker of the renovation track: a rating bonus (or a tower version) with its star goal,
// lit once the stars held reach it. Owned by its marker object; PrestigeManager keeps a pointer.
class PrestigeMarker : public Component {
public:
    // Reached, reached only after renovating, or not even then: background, icon, colours, dot.
    void UpdateDisplay(double currentRating, double upcomingRating);

    int16_t markerState() const { return marker; } // 0 reached, 1 after renovating, 2 not even then
    int16_t iconState() const { return iconLook; } // 0 normal look, 1 grey look

    // The looks, as picture paths under data/.
    std::string backround;              // icon background when the goal is reached
    std::string disabledBackround;      // and when it is not
    std::string markerIcon;             // icon when reached
    std::string disabledMarkerIcon;     // and when not
    Image* iconBackground = nullptr;    // where the background is shown (may be null)
    Image* icon = nullptr;              // where the icon is shown (may be null)
    Label* iconName = nullptr;          // the bonus's name (may be null)
    Label* iconText = nullptr;          // the bonus's effect (may be null)
    Label* simpleRatingText = nullptr;  // the star goal in one line
    RatingDisplay* ratingText = nullptr; // the star goal as number and notation word
    Toggle* milestoneMarker = nullptr;  // the dot on the bar; on when reached
    PrestigeMarkerType type = PrestigeMarkerType::RatingBonus;
    double ratingGoal = 0.0;            // stars needed

private:
    int16_t marker = 2;
    int16_t iconLook = 1;
};

} // namespace lumo
