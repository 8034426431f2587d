#pragma once
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "renovation/PrestigeMarker.h"

#include <functional>
#include <string>
#include <vector>

namespace lumo {

class Button;
class DataManager;
class Image;
class Label;
class SceneObject;
class ScrollView;
class SpecialTutorialTarget;
struct RatingUpgradeData;

// The renovation screen: the stars held and their revenue bonus, the stars a renovation now would
// bring (or the money still missing for the first), the track of rating-bonus markers over its two
// bars, the renovate button (unavailable, with its reason, while a renovation would bring less than
// one star) and the confirmation panel with the profit-speed factor and what each of its two
// confirms adds to the stars held. It only shows; the renovation itself is PrestigeDebug's. Owned by
// its object in the renovation pop-up.
class PrestigeManager : public Component {
public:
    // Builds the track once (InitDisplay).
    void Start() override;

    void InitDisplay();
    void UpdateDisplay();
    void SetBarToCurrent();
    // The renovate button: the confirmation panel, or the guide's low-gain warning once; nothing
    // while the renovation is unavailable.
    void ShowConfirmPanel();
    // Whether renovating is offered: the tutorial's renovation always, any other only while it
    // would bring at least one star (a renovation for nothing would wipe the run for "+0").
    bool RenovationAvailable() const;
    void UpdateConfirmDisplay();
    // The advertisement before renovating.
    void ShowAdBeforePrestige();
    void GetRewardFromAd();
    void CloseAdForPrestige();
    // At the end of this frame sets the track's horizontal normalised position.
    void SetNormalizedPosition(float pos);

    // The profit-speed factor x (rounded to one decimal, halves to even) and its text.
    static double ProfitSpeedFactor(double upcoming, double held);
    static std::string ProfitSpeedText(double factor);

    const std::vector<PrestigeMarker*>& markerList() const { return markers; }
    bool watchedAdFlag() const { return watchedAd; }
    // The last position SetBarToCurrent asked for (before the track clamps it to 0..1).
    float requestedPosition() const { return lastRequested; }

    PrestigeMarkerTemplate ratingMarkerTemplate; // marker for a rating bonus
    PrestigeMarkerTemplate towerMarkerTemplate;  // marker for a tower version (and the origin)
    std::vector<std::string> towerIcons;         // tower version pictures, reached; 0 = LUMO. 1.0
    std::vector<std::string> disabledTowerIcons; // and unreached
    ScrollView* markerScroll = nullptr;          // the horizontal track; markers go into its content
    Image* prestigeBar = nullptr;                // the bar under the markers (sized by the code)
    Image* currentPrestigeBar = nullptr;         // filled: stars held now
    Image* upcomingPrestigeBar = nullptr;        // filled: stars after renovating
    Label* currentRatingText = nullptr;
    Label* upcomingRatingText = nullptr;
    SceneObject* prestigePopUp = nullptr;        // the screen's panel
    SceneObject* confirmPanel = nullptr;
    Label* confirmProfitSpeedText = nullptr;
    Label* confirmUpcomingRatingText = nullptr;  // what the plain confirm adds to the stars held
    Label* confirmAdRatingText = nullptr;        // what the advertisement's confirm adds
    Button* renovateButton = nullptr;
    Label* renovateReason = nullptr;             // under the button while it is unavailable
    float plainBonusMultiplier = 0.0f;           // the two confirms' bonus factors
    float adBonusMultiplier = 1.0f;
    Reaction<> onBeginWatchAd;                   // asks for the advertisement
    Reaction<> onGetRewardFromAd;                // the advertisement paid: renovate with the larger bonus
    Reaction<> onNotFinishWatchAd;               // closed before paying
    double nextPrestigeRatings = 0.0;            // stars the plain renovation now would bring, as last shown

    // Whether the primary network's rewarded advertisement is loaded; unset: never.
    std::function<bool()> isRewardedAdLoaded;
    // The guide's low-gain warning; null: the warning is skipped and the panel opens.
    SpecialTutorialTarget* specialTutorial = nullptr;

private:
    PrestigeMarker* AddMarker(const PrestigeMarkerTemplate& from);
    void DescribeOrigin(PrestigeMarker& marker) const;
    void DescribeRow(PrestigeMarker& marker, const RatingUpgradeData& row) const;
    void DescribeVersion(PrestigeMarker& marker, const RatingUpgradeData& row) const;
    void SizeBar();
    void UpdateTexts(double held);
    void UpdateConfirmPromises(double held);
    void UpdateRenovateButton();
    // The stars a renovation now adds with this bonus factor (the tutorial's fixed ones while it
    // promises them).
    double GainWith(float bonusMultiplier) const;
    void UpdateMarkersAndBars(double held);
    double HeldRatings() const;
    // The game state service, always reached as the one instance; null before it exists.
    static DataManager* Data();

    bool watchedAd = false;              // the advertisement paid out its reward
    std::vector<PrestigeMarker*> markers; // in track order
    double maxPrestige = 0.0;            // kept for the authored scene; not used
    bool built = false;                  // InitDisplay has made the track
    float lastRequested = 0.0f;          // see requestedPosition
};

} // namespace lumo
