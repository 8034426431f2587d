#include "renovation/PrestigeManager.h"

#include "economy/BalanceTables.h"
#include "economy/DataManager.h"
#include "economy/Floor.h"
#include "notation/NotationExtension.h"
#include "platform/Log.h"
#include "platform/scene/Routine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "presentation/TutorialHooks.h"
#include "renovation/RatingDisplay.h"
#include "renovation/SpecialTutorialTarget.h"
#include "renovation/WholeStars.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace lumo {
namespace {

constexpr const char* kStar = "<sprite name=\"rating_star\">";
constexpr const char* kAllFloors = "SEMUA";
constexpr const char* kPerStarName = "Pengganda tiap <sprite name=\"rating_star\">";
constexpr const char* kRed = "#FE483D";
constexpr const char* kYellow = "#FED845";
constexpr const char* kGreen = "#02C802";

// The tutorial promises this many stars for its renovation, up to this step of it.
constexpr double kTutorialRatings = 50.0;
constexpr int32_t kLastTutorialStepWithPromise = 33;

// Kinds of rating row.
constexpr int32_t kProfitRow = 1;
constexpr int32_t kPerStarRow = 2;
constexpr int32_t kLevelRow = 3;
constexpr int32_t kVersionRow = 4;

struct BonusIcons {
    const char* on;
    const char* off;
};
constexpr BonusIcons kProfitIcons{"art/renovation/bonus-profit.svg", "art/renovation/bonus-profit-off.svg"};
constexpr BonusIcons kPerStarIcons{"art/renovation/bonus-star.svg", "art/renovation/bonus-star-off.svg"};
constexpr BonusIcons kLevelIcons{"art/renovation/bonus-level.svg", "art/renovation/bonus-level-off.svg"};

// A row's effect in its shortest general form: 3, 1.5, 0.5.
std::string Shortest(float value) {
    // The shortest form of a float needs far fewer than 48 characters, so the conversion cannot
    // run out of room.
    char buffer[48];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general);
    return std::string(buffer, result.ptr);
}

// The factor in plain decimal form, never with an exponent: 2, 12.3.
std::string PlainDecimal(double value) {
    // Fixed form spells out every digit before the point, up to 309 for the largest double, hence
    // the long buffer.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    return std::string(buffer, result.ptr);
}

void SetText(Label* label, std::string text) {
    if (label != nullptr) label->SetText(std::move(text));
}

// Lays out the label's parent at once instead of waiting for a later layout; a label without a
// parent is left alone.
void RebuildAround(Label* label) {
    if (label != nullptr && label->object().parent() != nullptr) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*label->object().parent());
    }
}

std::string GoalText(double goal) {
    return std::string(kStar) + " " + NotationExtension::CurrencyNumber(goal) + " " +
           NotationExtension::LongNotation(goal);
}

// An index outside the list gives an empty string instead of a read past its end.
std::string Element(const std::vector<std::string>& list, int64_t index) {
    if (index < 0 || index >= static_cast<int64_t>(list.size())) return {};
    return list[static_cast<size_t>(index)];
}

// Searches by the order field, not by position in the list; null when no floor carries that order.
const Floor* FloorOfOrder(const DataManager& data, int32_t order) {
    for (const Floor* floor : data.localSave.floors) {
        if (floor != nullptr && floor->order == order) return floor;
    }
    return nullptr;
}

bool TutorialPromisesRatings() {
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    return tutorial != nullptr && tutorial->isTutorial() && tutorial->tutorialState() <= kLastTutorialStepWithPromise;
}

// Wider than TutorialPromisesRatings: any step of the tutorial counts, and so does a step
// presented outside the scripted run.
bool TutorialBusy() {
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    return tutorial != nullptr && (tutorial->isTutorial() || tutorial->isTutorialPlaying());
}

// The share of a bonus marker's stretch that `stars` fill, beyond the previous goal.
float StretchFill(float share, double stars, double previous, double goal) {
    // With a share of 0.25 between the goals 100 and 300, 150 stars fill 0.25 * 50 / 200 = 0.0625.
    const double into = stars - previous;
    const double span = goal - previous;
    // Tested first so that two equal goals never reach the division: their span is 0, and any
    // count from the goal upwards returns here.
    if (into >= span) return share;
    if (into > 0.0) return static_cast<float>(static_cast<double>(share) * into / span);
    return 0.0f;
}

// Both parameters are taken by value: a coroutine keeps its own copies, so they outlast the
// caller's variables across the wait.
Routine SetHorizontalAtEndOfFrame(ScrollView* scroll, float pos) {
    co_await WaitEndOfFrame();
    if (scroll != nullptr) scroll->SetHorizontalNormalizedPosition(pos);
}

// The horizontal centre of an object, in the space of `space`.
float CentreIn(const SceneObject& object, const SceneObject& space) {
    // Corners 0 and 2 are opposite ones, so their mean is the centre.
    const auto corners = object.WorldCorners();
    const Vector2 centre{(corners[0].x + corners[2].x) * 0.5f, (corners[0].y + corners[2].y) * 0.5f};
    return space.WorldToLocal(centre).x;
}

} // namespace

void PrestigeManager::Start() { InitDisplay(); }

DataManager* PrestigeManager::Data() { return DataManager::Instance(); }

void PrestigeManager::InitDisplay() {
    if (built) return;
    if (Data() == nullptr) {
        Log::Warning("PrestigeManager: no game state; the renovation track stays empty");
        return;
    }
    built = true;
    // Sizes are only known while the panel is laid out, so it is shown for the time of the build
    // and put back as it was.
    SceneObject* panelParent = prestigePopUp != nullptr ? prestigePopUp->parent() : nullptr;
    const bool parentWasActive = panelParent != nullptr && panelParent->activeSelf();
    const bool panelWasActive = prestigePopUp != nullptr && prestigePopUp->activeSelf();
    if (panelParent != nullptr) panelParent->SetActive(true);
    if (prestigePopUp != nullptr) prestigePopUp->SetActive(true);
    if (panelParent != nullptr) LayoutRebuilder::ForceRebuildLayoutImmediate(*panelParent);

    if (PrestigeMarker* origin = AddMarker(towerMarkerTemplate)) DescribeOrigin(*origin);
    for (const RatingUpgradeData& row : Data()->ratingUpgradesData.rows) {
        const PrestigeMarkerTemplate& from = row.type == kVersionRow ? towerMarkerTemplate : ratingMarkerTemplate;
        if (PrestigeMarker* marker = AddMarker(from)) DescribeRow(*marker, row);
    }
    if (markerScroll != nullptr && markerScroll->content != nullptr) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*markerScroll->content);
    }
    SizeBar();
    UpdateDisplay();
    SetNormalizedPosition(0.0f);

    if (prestigePopUp != nullptr) {
        LayoutRebuilder::ForceRebuildLayoutImmediate(*prestigePopUp);
        prestigePopUp->SetActive(panelWasActive);
    }
    if (panelParent != nullptr) panelParent->SetActive(parentWasActive);
}

PrestigeMarker* PrestigeManager::AddMarker(const PrestigeMarkerTemplate& from) {
    // Callers test for null and skip the description, so a missing template or content leaves the
    // track shorter but working.
    if (markerScroll == nullptr || markerScroll->content == nullptr || !from.build) return nullptr;
    PrestigeMarker* marker = from.build(*markerScroll->content);
    if (marker == nullptr) return nullptr;
    marker->object().SetLocalScale({1.0f, 1.0f, 1.0f});
    markers.push_back(marker);
    return marker;
}

// The origin has no row in the table, so its goal of 0, its name and the first pair of tower
// pictures are fixed here. Its Tower type is what makes UpdateMarkersAndBars pass over it.
void PrestigeManager::DescribeOrigin(PrestigeMarker& marker) const {
    marker.ratingGoal = 0.0;
    SetText(marker.simpleRatingText, GoalText(0.0));
    if (marker.ratingText != nullptr) marker.ratingText->SetDisplay(0.0);
    SetText(marker.iconName, "LUMO. 1.0");
    marker.type = PrestigeMarkerType::Tower;
    marker.backround = Element(towerIcons, 0);
    marker.disabledBackround = Element(disabledTowerIcons, 0);
}

void PrestigeManager::DescribeRow(PrestigeMarker& marker, const RatingUpgradeData& row) const {
    marker.ratingGoal = row.milestone;
    SetText(marker.simpleRatingText, GoalText(row.milestone));
    if (marker.ratingText != nullptr) marker.ratingText->SetDisplay(row.milestone);
    // Every row is a bonus on the bar, version rows included; only the origin is skipped there.
    marker.type = PrestigeMarkerType::RatingBonus;
    if (row.type == kVersionRow) {
        DescribeVersion(marker, row);
        return;
    }
    const BonusIcons* allIcons = nullptr;
    if (row.type == kProfitRow) {
        SetText(marker.iconText, "PROFIT X" + Shortest(row.effect));
        allIcons = &kProfitIcons;
    } else if (row.type == kPerStarRow) {
        SetText(marker.iconName, kPerStarName);
        SetText(marker.iconText, "+" + Shortest(row.effect * 100.0f) + "%");
        marker.markerIcon = kPerStarIcons.on;
        marker.disabledMarkerIcon = kPerStarIcons.off;
        return;
    } else if (row.type == kLevelRow) {
        SetText(marker.iconText, "+" + Shortest(row.effect) + " LEVEL");
        allIcons = &kLevelIcons;
    } else {
        return; // a kind this screen does not know: only its goal is shown
    }
    if (row.floororder == 0) {
        SetText(marker.iconName, kAllFloors);
        marker.markerIcon = allIcons->on;
        marker.disabledMarkerIcon = allIcons->off;
    } else if (const Floor* floor = FloorOfOrder(*Data(), row.floororder)) {
        SetText(marker.iconName, floor->name);
        marker.markerIcon = floor->icon;
        marker.disabledMarkerIcon = floor->greyIcon;
    }
}

void PrestigeManager::DescribeVersion(PrestigeMarker& marker, const RatingUpgradeData& row) const {
    SetText(marker.iconName, "LUMO. " + Shortest(row.effect) + ".0");
    if (row.floororder != 0) {
        if (const Floor* floor = FloorOfOrder(*Data(), row.floororder)) {
            SetText(marker.iconName, floor->name);
            marker.markerIcon = floor->icon;
            marker.disabledMarkerIcon = floor->greyIcon;
        }
        return;
    }
    // Version k is tower skin k - 1, the k-th picture.
    const int64_t index = static_cast<int64_t>(row.effect) - 1;
    marker.backround = Element(towerIcons, index);
    marker.disabledBackround = Element(disabledTowerIcons, index);
}

void PrestigeManager::SizeBar() {
    if (prestigeBar == nullptr || markerScroll == nullptr || markerScroll->content == nullptr || markers.empty()) {
        return;
    }
    SceneObject& bar = prestigeBar->object();
    RectTransform& box = bar.MakeRect();
    const SceneObject& origin = markers.front()->object();
    // The bar runs from the origin's dot to the content's end: the content less one marker.
    const float width = markerScroll->content->RectSize().x - origin.RectSize().x;
    // Adding the difference to the drawn width works whatever the anchors are: drawn at 400 and
    // wanted at 1000, sizeDelta grows by 600.
    box.sizeDelta.x += width - bar.RectSize().x;
    const SceneObject* space = bar.parent();
    if (space == nullptr) return;
    const SceneObject& dot = markers.front()->milestoneMarker != nullptr
                                 ? markers.front()->milestoneMarker->object()
                                 : origin;
    // Measured after the width has changed, since resizing around the pivot can move the left
    // edge. The distance from there to the dot's centre is the shift still needed.
    const float barLeft = space->WorldToLocal(bar.WorldCorners()[0]).x;
    box.anchoredPosition.x += CentreIn(dot, *space) - barLeft;
}

void PrestigeManager::UpdateDisplay() {
    const DataManager* dm = Data();
    if (dm == nullptr) return;
    const double held = dm->localSave.currentRatings;
    UpdateTexts(held);
    UpdateMarkersAndBars(held);
}

void PrestigeManager::UpdateTexts(double held) {
    // Whole stars, as the header counts them; the revenue bonus under them counts the fraction too,
    // as the economy does.
    SetText(currentRatingText, std::string(kStar) + " " + NotationExtension::LUMOTowerRatingFormat(WholeStars::Held(held)) +
                                   "\n" +
                                   NotationExtension::LUMOTowerRatingFormat(Data()->ratingMultiplier * held * 100.0) +
                                   " % ");
    nextPrestigeRatings = GainWith(plainBonusMultiplier);
    std::string upcoming;
    if (nextPrestigeRatings >= 1.0) {
        upcoming = std::string("<color=#fffdfa>Dapatkan <color=#FED845>") + kStar + " " +
                   NotationExtension::LUMOTowerRatingFormat(WholeStars::Added(held, nextPrestigeRatings));
    } else {
        upcoming = "<color=#fffdfa>Kumpulkan <color=#FED845> " +
                   NotationExtension::LUMOTowerFormat(Data()->GetMinimumRevenueToGetRating()) +
                   "<color=#fffdfa> untuk mulai mendapatkan " + kStar;
    }
    SetText(upcomingRatingText, std::move(upcoming));
    UpdateConfirmPromises(held);
    UpdateRenovateButton();
    UpdateConfirmDisplay();
}

// Each confirm promises what it will add to the header's read-out, not the stars' fractions:
// 0.6 held and 51.5 to come read 0 and then 52, so the promise is +52.
void PrestigeManager::UpdateConfirmPromises(double held) {
    const auto promise = [held](double gain) {
        return std::string(kStar) + " <color=#FED845>" +
               NotationExtension::LUMOTowerRatingFormat(WholeStars::Added(held, gain));
    };
    SetText(confirmUpcomingRatingText, promise(nextPrestigeRatings));
    SetText(confirmAdRatingText, promise(GainWith(adBonusMultiplier)));
}

void PrestigeManager::UpdateRenovateButton() {
    const bool available = RenovationAvailable();
    if (renovateButton != nullptr) renovateButton->SetInteractable(available);
    if (renovateReason != nullptr) renovateReason->object().SetActive(!available);
}

double PrestigeManager::GainWith(float bonusMultiplier) const {
    if (TutorialPromisesRatings()) return kTutorialRatings;
    const DataManager* dm = Data();
    return dm != nullptr ? dm->RenovationStars(bonusMultiplier) : 0.0;
}

bool PrestigeManager::RenovationAvailable() const { return GainWith(plainBonusMultiplier) >= 1.0; }

// Sums one stretch per bonus marker, so the bar advances evenly by marker and not by star. With
// goals 10, 50, 200 and 1000 the share is 0.25, and 30 stars fill 0.25 + 0.25 * 20 / 40 = 0.375.
void PrestigeManager::UpdateMarkersAndBars(double held) {
    // A player without stars sees the bar as if holding one, so the first stretch is not empty.
    const double current = held > 0.0 ? held : 1.0;
    const double upcoming = nextPrestigeRatings + current;
    // Each bonus marker (all but the origin) owns an equal share of the bar.
    const float share = markers.size() > 1 ? 1.0f / static_cast<float>(markers.size() - 1) : 0.0f;
    double previous = 0.0;
    float currentFill = 0.0f;
    float upcomingFill = 0.0f;
    for (PrestigeMarker* marker : markers) {
        // The origin is refreshed as well; the test after this only keeps it out of the fills.
        marker->UpdateDisplay(current, upcoming);
        if (marker->type == PrestigeMarkerType::Tower) continue;
        currentFill += StretchFill(share, current, previous, marker->ratingGoal);
        upcomingFill += StretchFill(share, upcoming, previous, marker->ratingGoal);
        previous = marker->ratingGoal;
    }
    if (currentPrestigeBar != nullptr) currentPrestigeBar->SetFillAmount(currentFill);
    if (upcomingPrestigeBar != nullptr) upcomingPrestigeBar->SetFillAmount(upcomingFill);
}

double PrestigeManager::HeldRatings() const {
    const DataManager* dm = Data();
    return dm != nullptr ? dm->localSave.currentRatings : 0.0;
}

// Reads the upcoming bar's fill and the drawn widths, so the display has to be updated and laid
// out beforehand.
void PrestigeManager::SetBarToCurrent() {
    if (markerScroll == nullptr || markerScroll->content == nullptr) return;
    const SceneObject& view = markerScroll->object();
    const SceneObject& box = view.parent() != nullptr ? *view.parent() : view;
    const float viewWidth = box.RectSize().x;
    const float contentWidth = markerScroll->content->RectSize().x;
    const float barWidth = prestigeBar != nullptr ? prestigeBar->object().RectSize().x : 0.0f;
    const float fill = upcomingPrestigeBar != nullptr ? upcomingPrestigeBar->fillAmount() : 0.0f;
    // The formula below puts the end of the upcoming fill in the middle of the box, for a bar
    // centred in the content. With content 2200, box 1000 and bar 2000, a fill of 0.5 gives (-400
    // + 1000) / 1200 = 0.5.
    const float scrollable = contentWidth - viewWidth;
    // A track that fits in its box cannot scroll: its left end is all there is.
    lastRequested = scrollable > 0.0f ? ((scrollable - barWidth) * 0.5f + barWidth * fill) / scrollable : 0.0f;
    SetNormalizedPosition(lastRequested);
}

void PrestigeManager::SetNormalizedPosition(float pos) {
    if (StartRoutine(SetHorizontalAtEndOfFrame(markerScroll, pos))) return;
    // No live scene (or an inactive object) runs routines: the position is set now instead of lost.
    if (markerScroll != nullptr) markerScroll->SetHorizontalNormalizedPosition(pos);
}

void PrestigeManager::ShowConfirmPanel() {
    // Read afresh: money earned while the screen stayed open counts, and a tap that reached a
    // button drawn unavailable renovates nothing.
    UpdateDisplay();
    if (!RenovationAvailable()) return;
    const double held = HeldRatings();
    const bool lowGain = nextPrestigeRatings < held * 0.5;
    if (lowGain && specialTutorial != nullptr && specialTutorial->specialState() == 0) {
        // The guide warns once that the gain is still low; a running tutorial is not interrupted.
        if (TutorialBusy()) return;
        specialTutorial->SetSpecialState(1);
        specialTutorial->SetSpecialTutorial();
        return;
    }
    if (confirmPanel != nullptr) confirmPanel->SetActive(true);
    UpdateConfirmDisplay();
}

void PrestigeManager::UpdateConfirmDisplay() {
    if (confirmProfitSpeedText == nullptr) return;
    RebuildAround(confirmProfitSpeedText);
    confirmProfitSpeedText->SetText(ProfitSpeedText(ProfitSpeedFactor(nextPrestigeRatings, HeldRatings())));
    RebuildAround(confirmProfitSpeedText);
}

// Stars after the renovation over stars before it, to one decimal: 50 gained on 80 held give 130 /
// 80 = 1.625, so 1.6. No stars count as one, which also keeps the divisor above zero.
double PrestigeManager::ProfitSpeedFactor(double upcoming, double held) {
    const double current = held > 0.0 ? held : 1.0;
    const double factor = (upcoming + current) / current;
    // Infinity and NaN are handed back as they are, since they have no tenths to round.
    if (!std::isfinite(factor)) return factor;
    const double tenths = factor * 10.0;
    const double below = std::floor(tenths);
    // A factor written with a 5 in the second decimal (1.45, 2.25) is stored a hair off the half;
    // within a few units of the last place it counts as the half and goes to the even tenth.
    const double tolerance = 8.0 * std::numeric_limits<double>::epsilon() * std::fmax(1.0, std::fabs(tenths));
    double rounded = 0.0;
    const bool hasTenths = std::fabs(tenths) < 1e15; // beyond, a double holds no fraction at all
    if (hasTenths && std::fabs(tenths - below - 0.5) <= tolerance) {
        // 1.45 lies between 14 and 15 tenths and goes to the even 14, giving 1.4; 1.55 goes up to
        // 16, giving 1.6.
        rounded = std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
    } else {
        rounded = std::round(tenths);
    }
    // -0 would be written "-0".
    return rounded == 0.0 ? 0.0 : rounded / 10.0;
}

std::string PrestigeManager::ProfitSpeedText(double factor) {
    // The colour follows the factor already rounded by the caller: 1.96 arrives as 2 and is green,
    // 1.94 arrives as 1.9 and is yellow.
    const char* colour = factor < 1.5 ? kRed : (factor < 2.0 ? kYellow : kGreen);
    return std::string("<color=") + colour + ">" + PlainDecimal(factor) + "X";
}

void PrestigeManager::ShowAdBeforePrestige() {
    // An unset check counts as no advertisement loaded: nothing is requested and watchedAd keeps
    // its value.
    if (!isRewardedAdLoaded || !isRewardedAdLoaded()) return;
    // Cleared before the request: an advertisement that pays out at once must not be forgotten.
    watchedAd = false;
    onBeginWatchAd.Invoke();
}

void PrestigeManager::GetRewardFromAd() {
    // Set before the reaction runs, so a close that arrives from within it already finds the
    // advertisement watched.
    watchedAd = true;
    onGetRewardFromAd.Invoke();
}

void PrestigeManager::CloseAdForPrestige() {
    // After a reward the close stays silent. The flag is left as it is; the next
    // ShowAdBeforePrestige that goes ahead clears it.
    if (!watchedAd) onNotFinishWatchAd.Invoke();
}

} // namespace lumo
