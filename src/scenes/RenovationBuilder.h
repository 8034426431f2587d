#pragma once
#include "platform/Math.h"

#include <filesystem>

namespace lumo {

class Button;
class Image;
class Label;
class PopUpItem;
class PopUpManager;
class PrestigeMarker;
class SceneObject;
class ScrollView;

// The authored values of the renovation: the bonus factors of the two confirmations and the
// diamond price of the stars without renovating.
struct RenovationFactors {
    float plainBonusMultiplier = 0.0f;
    float adBonusMultiplier = 1.0f;
    int diamondRatingCost = 400;
};

// The track of rating-bonus markers over its bar and the bar's two fills.
struct RenovationTrack {
    ScrollView& track;   // markers go into its content
    Image& bar;          // under the markers' dots, sized by the screen
    Image& currentBar;   // fill: stars held
    Image& upcomingBar;  // fill: stars after renovating
};

// The confirmation inside the screen.
struct RenovationConfirm {
    SceneObject& panel;
    Label& profitSpeed;
    Label& upcoming;     // what the plain renovation adds to the stars held, over its button
    Label& upcomingAd;   // and what the advertisement's adds, over its own
    Button& confirm;     // the plain renovation
    Button& watchAd;     // the renovation after an advertisement
    Button& cancel;
};

// Stars for diamonds without renovating: unavailable while renovating now brings under one star.
struct RatingOfferButton {
    Button& button;
    Label& stars;        // the stars it would bring now
    Label& price;        // the diamond price
};

// The renovation screen on the footer-tab stack.
struct RenovationPanel {
    PopUpItem& screen;
    Button& close;
    Label& currentRating;
    Label& upcomingRating;
    RenovationTrack track;
    Button& renovate;
    Label& renovateReason; // under it while a renovation would bring less than one star
    RatingOfferButton offer;
    Label& summary;      // the run summary
    RenovationConfirm confirm;
};

// The renovation's panels on the child stack.
struct RenovationNotices {
    PopUpItem& ratingReceived;
    Label& starsReceived;
    Button& receivedOk;
    PopUpItem& ratingBought;   // the stars bought with diamonds
    Label& ratingEarned;
};

struct RenovationScreens {
    RenovationFactors factors;
    RenovationPanel panel;
    RenovationNotices notices;
};

// Lays out the renovation's screens: the screen with the stars held and what renovating now
// brings, the track, the renovate button beside the stars-for-diamonds offer, the confirmation
// with the profit-speed factor and its two confirms; the child-stack panels of a renovation; and
// the header's star read-out. The authored factors are read from the data folder first.
class RenovationBuilder {
public:
    static constexpr Vector2 kMarkerSize{150.0f, 300.0f}; // one marker of the track
    static constexpr Vector2 kTrackSize{600.0f, 300.0f};  // the track's scroll view on the screen

    // The star badge in the header: the star, and beside it "RATING" over the count.
    static Label& BuildRatingReadOut(SceneObject& header);
    static RenovationScreens Build(const std::filesystem::path& dataFolder, PopUpManager& footerTab,
                                   PopUpManager& childPopUp);
    // One marker of the track under its content: a rating bonus, or a tower version.
    static PrestigeMarker* BuildMarker(SceneObject& content, bool version);

private:
    static RenovationFactors ReadFactors(const std::filesystem::path& dataFolder);
    static RenovationPanel BuildPanel(PopUpManager& footerTab, const RenovationFactors& factors);
    static RenovationTrack BuildTrack(SceneObject& panel);
    static RatingOfferButton BuildOffer(SceneObject& panel, const RenovationFactors& factors);
    static RenovationConfirm BuildConfirm(SceneObject& panel, const RenovationFactors& factors);
    static RenovationNotices BuildNotices(PopUpManager& childPopUp);
};

} // namespace lumo
