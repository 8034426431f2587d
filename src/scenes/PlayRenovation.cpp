// The renovation screen on the footer-tab stack: the stars held and what renovating now brings,
// the track of rating-bonus markers over its two bars, the renovate button and, inside the screen,
// the confirmation with the profit-speed factor, the plain confirm and the advertisement confirm.
// Also the two child-stack panels of a renovation (the guide's low-gain warning and the stars
// received) and the authored bonus factors. The renovation scene is in PlayRenovationScene.cpp,
// the wiring in PlayRenovationWiring.cpp.
#include "scenes/PlayScene.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "renovation/PrestigeMarker.h"
#include "rewards/RecordReading.h"

#include <charconv>
#include <string>
#include <vector>

namespace lumo {
namespace {

constexpr const char* kRenovationRecordFile = "records/renovation.json";

// The screen, from its centre (y up); the panel art is 660 x 1040.
constexpr Vector2 kPanelSize{660.0f, 1040.0f};
constexpr float kPanelY = 10.0f;
constexpr Vector2 kTrackAt{0.0f, 103.0f};
constexpr Vector2 kTrackSize{600.0f, 300.0f};
constexpr Vector2 kMarkerSize{150.0f, 300.0f};
// Inside a marker (from its centre): the badge, the texts, the dot on the bar and the goal.
constexpr float kBadgeY = 80.0f;
constexpr float kNameY = -6.0f;
constexpr float kEffectY = -44.0f;
constexpr float kDotY = -86.0f;
constexpr float kGoalY = -124.0f;
// Below the track: the promise on its plate, the two ways to stars, the note and the run summary.
constexpr float kPlateY = -112.0f;
constexpr float kChoiceX = 150.0f;
constexpr float kChoiceY = -222.0f;
constexpr Vector2 kChoiceSize{260.0f, 88.0f};
constexpr float kNoteY = -330.0f;
constexpr float kSummaryY = -414.0f;
// A faint plum box sets the run summary apart from the note above it.
constexpr Color kSummaryBox{0.314f, 0.267f, 0.353f, 0.08f};
constexpr Vector2 kConfirmSize{600.0f, 640.0f};
constexpr Vector2 kNoticeSize{540.0f, 420.0f};
constexpr Vector2 kReceivedSize{560.0f, 520.0f};

// Dark text straight on a light panel needs no shadow.
Label* Plain(Label* label) {
    label->shadowColor.reset();
    return label;
}

Image* Art(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite) {
    Image* image = AddImage(*MakeRectObject(parent, std::move(name), position, size), std::move(sprite));
    image->raycastTarget = false;
    return image;
}

Label* MarkerText(SceneObject& marker, std::string name, float y, float height, float fontSize) {
    SceneObject* o = MakeRectObject(marker, std::move(name), {0.0f, y}, {kMarkerSize.x - 6.0f, height});
    Label* label = AddLabel(*o, "", fontSize, PlayScene::kPlum);
    label->SetBold(true);
    label->SetWordWrap(true);
    label->SetSpriteFolder("art/ui/sprites");
    label->raycastTarget = false;
    return label;
}

// The dot on the bar: the unlit dot, lit by its checkmark while the goal is reached. Taps pass
// through it to the track, so only the screen switches it.
Toggle* Dot(SceneObject& marker) {
    SceneObject* dot = MakeRectObject(marker, "dot", {0.0f, kDotY}, {30.0f, 30.0f});
    AddImage(*dot, "art/renovation/dot-off.svg")->raycastTarget = false;
    Image* lit = Art(*dot, "on", {}, {30.0f, 30.0f}, "art/renovation/dot-on.svg");
    auto* toggle = dot->AddComponent<Toggle>();
    toggle->graphic = lit;
    toggle->SetIsOnWithoutNotify(false);
    return toggle;
}

// The authored values of the renovation: the bonus factors of the two confirmations and the
// diamond price of the stars without renovating. A field that is wrong keeps its shipped value
// and says why in `faults`; the others are still read.
struct RenovationRecord {
    float plainBonusMultiplier = 0.0f;
    float adBonusMultiplier = 1.0f;
    int diamondRatingCost = 400;
    std::vector<std::string> faults;

    // None only when the text is not a JSON object.
    static std::optional<RenovationRecord> FromJson(const std::string& text, std::string* error) {
        const std::optional<RecordReading::Json> document = RecordReading::ParseObject(text, error);
        if (!document) return std::nullopt;
        RenovationRecord record;
        record.ReadFactors(*document);
        record.ReadDiamondCost(*document);
        return record;
    }

private:
    static constexpr const char* kWhere = "renovation: ";

    void ReadFactors(const RecordReading::Json& document) {
        std::string fault;
        const std::optional<double> plain =
            RecordReading::NumberAtLeast(document, "plainBonusMultiplier", 0.0, kWhere, &fault);
        const std::optional<double> ad =
            plain ? RecordReading::NumberAtLeast(document, "adBonusMultiplier", 0.0, kWhere, &fault) : std::nullopt;
        // The advertisement must be worth watching.
        if (ad && *ad <= *plain) {
            fault = std::string(kWhere) + "\"adBonusMultiplier\" should be larger than \"plainBonusMultiplier\"";
        }
        if (!ad || *ad <= *plain) {
            faults.push_back(fault + "; both bonus factors keep their shipped values");
            return;
        }
        plainBonusMultiplier = static_cast<float>(*plain);
        adBonusMultiplier = static_cast<float>(*ad);
    }

    void ReadDiamondCost(const RecordReading::Json& document) {
        std::string fault;
        const std::optional<int32_t> cost = RecordReading::PositiveInt(document, "diamondRatingCost", kWhere, &fault);
        if (cost) {
            diamondRatingCost = *cost;
            return;
        }
        faults.push_back(fault + "; the stars for diamonds cost " + std::to_string(diamondRatingCost));
    }
};

// A factor in its shortest form: 2, 1.5.
std::string Shortest(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general);
    return std::string(buffer, result.ptr);
}

} // namespace

// One marker of the track, named by its place on it ("marker-0" is the origin). A bonus marker
// shows its icon on a round badge with the bonus's name and effect; a version marker shows the
// tower's picture and its name.
PrestigeMarker* PlayScene::BuildRenovationMarker(SceneObject& content, bool version) {
    int index = 0;
    for (const auto& child : content.children()) index += child->GetComponent<PrestigeMarker>() != nullptr ? 1 : 0;
    SceneObject* o = MakeRectObject(content, "marker-" + std::to_string(index), {}, kMarkerSize);
    auto* marker = o->AddComponent<PrestigeMarker>();
    if (version) {
        marker->iconBackground = Art(*o, "tower", {0.0f, kBadgeY - 6.0f}, {104.0f, 130.0f}, "");
        marker->iconBackground->preserveAspect = true;
    } else {
        marker->iconBackground = Art(*o, "badge", {0.0f, kBadgeY}, {112.0f, 112.0f}, "art/renovation/marker-bg-off.svg");
        marker->backround = "art/renovation/marker-bg.svg";
        marker->disabledBackround = "art/renovation/marker-bg-off.svg";
        marker->icon = Art(*o, "icon", {0.0f, kBadgeY}, {78.0f, 78.0f}, "");
        marker->iconText = MarkerText(*o, "effect", kEffectY, 30.0f, 20.0f);
    }
    marker->iconName = MarkerText(*o, "name", kNameY, 44.0f, 19.0f);
    marker->milestoneMarker = Dot(*o);
    marker->simpleRatingText = MarkerText(*o, "goal", kGoalY, 34.0f, 22.0f);
    marker->simpleRatingText->SetWordWrap(false);
    marker->type = version ? PrestigeMarkerType::Tower : PrestigeMarkerType::RatingBonus;
    return marker;
}

void PlayScene::BuildRenovationScreens() {
    ReadRenovationRecord();
    BuildRenovationPanel();
    BuildRenovationNotices();
    BuildRenovationScene();
    BuildLobbyVersion();
}

void PlayScene::ReadRenovationRecord() {
    const std::filesystem::path file = services.dataFolder / kRenovationRecordFile;
    std::string error;
    const std::optional<RenovationRecord> record =
        RecordReading::LoadFile(file, &error, &RenovationRecord::FromJson);
    if (!record) {
        Log::Warning("PlayScene: the renovation keeps its shipped values: " + error);
        return;
    }
    for (const std::string& fault : record->faults) Log::Warning("PlayScene: " + file.string() + ": " + fault);
    RenovationParts& v = parts.renovation;
    v.plainBonusMultiplier = record->plainBonusMultiplier;
    v.adBonusMultiplier = record->adBonusMultiplier;
    v.diamondRatingCost = record->diamondRatingCost;
}

// The screen: title and close, the stars held, the track, what renovating brings, the renovate
// button beside the offer of those stars for diamonds, the note and the run summary.
void PlayScene::BuildRenovationPanel() {
    RenovationParts& v = parts.renovation;
    SceneObject* panel =
        MakeRectObject(parts.footerTabPopUp->Layer(), "renovationPanel", {0.0f, kPanelY}, kPanelSize);
    AddImage(*panel, "art/renovation/panel.svg");
    Text(*panel, "title", {0.0f, 466.0f}, {420.0f, 64.0f}, "RENOVASI", 40.0f, kGold);
    v.close = MakeButton(*panel, "close", {288.0f, 472.0f}, {72.0f, 72.0f}, "art/ui/close.svg");

    Plain(Text(*panel, "currentCaption", {0.0f, 392.0f}, {560.0f, 36.0f}, "Rating kamu", 24.0f, kPlum, false));
    v.currentRating = Plain(Text(*panel, "currentRating", {0.0f, 320.0f}, {560.0f, 100.0f}, "", 36.0f, kPlum));
    v.currentRating->SetSpriteFolder("art/ui/sprites");
    BuildRenovationTrack(*panel);

    // The promise is written in warm white and gold: it sits on the dark name-plate of the floors,
    // inside the bolts at its ends.
    Art(*panel, "upcomingPlate", {0.0f, kPlateY}, {590.0f, 112.0f}, "art/ui/door-plate.svg");
    v.upcomingRating = Text(*panel, "upcomingRating", {0.0f, kPlateY}, {490.0f, 100.0f}, "", 30.0f, kWarmWhite);
    v.upcomingRating->SetWordWrap(true);
    v.upcomingRating->SetSpriteFolder("art/ui/sprites");
    // The two ways to stars side by side: renovating, and buying them without renovating.
    v.renovate = MakeButton(*panel, "renovate", {-kChoiceX, kChoiceY}, kChoiceSize,
                            "art/renovation/button-renovate.svg", "RENOVASI", 32.0f);
    BuildRatingOffer(*panel);
    Plain(Text(*panel, "note", {0.0f, kNoteY}, {580.0f, 50.0f},
               "Renovasi mengulang lantai, host dan uang. Berlian dan pengganda tetap milikmu.", 19.0f, kPlum, false))
        ->SetWordWrap(true);
    Art(*panel, "summaryBox", {0.0f, kSummaryY}, {560.0f, 96.0f}, "")->SetColor(kSummaryBox);
    v.summary = Plain(Text(*panel, "summary", {0.0f, kSummaryY}, {560.0f, 92.0f}, "", 19.0f, kPlum, false));
    BuildConfirmPanel(*panel);

    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    v.screen = item;
}

// The track: a horizontal scroll view whose content lines the markers up left to right; the bar
// lies in the content behind the markers' dots, with its two fills over it (stars after
// renovating under stars held).
void PlayScene::BuildRenovationTrack(SceneObject& panel) {
    RenovationParts& v = parts.renovation;
    SceneObject* track = MakeRectObject(panel, "track", kTrackAt, kTrackSize);
    // An invisible picture over the track so a drag anywhere on it scrolls it; it masks the markers.
    AddImage(*track, "", Color{1.0f, 1.0f, 1.0f, 0.0f});
    track->AddComponent<Mask>()->showMaskGraphic = false;
    SceneObject* content = MakeRectObject(*track, "content", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {},
                                          {kTrackSize.x, 0.0f});
    auto* row = content->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::MiddleLeft;
    row->controlChildWidth = false;
    row->controlChildHeight = false;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = false;
    content->AddComponent<ContentSizeFitter>()->horizontalFit = FitMode::PreferredSize;
    v.track = track->AddComponent<ScrollView>();
    v.track->content = content;
    v.track->horizontal = true;
    v.track->vertical = false;
    v.track->movementType = MovementType::Clamped;

    // The screen sizes and places the bar once the markers are in; it starts at the origin's dot.
    SceneObject* bar = MakeRectObject(*content, "bar", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {kMarkerSize.x / 2.0f, kDotY}, {kTrackSize.x, 24.0f});
    bar->AddComponent<LayoutElement>()->ignoreLayout = true;
    v.bar = AddImage(*bar, "art/renovation/bar-track.svg");
    v.bar->raycastTarget = false;
    const auto fill = [bar](std::string name, std::string sprite) {
        Image* image = AddImage(*MakeStretchedObject(*bar, std::move(name)), std::move(sprite));
        image->raycastTarget = false;
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->fillOrigin = FillOrigin::Left;
        image->SetFillAmount(0.0f);
        return image;
    };
    v.upcomingBar = fill("upcoming", "art/renovation/bar-upcoming.svg");
    v.currentBar = fill("current", "art/renovation/bar-current.svg");
}

// The gold offer beside the renovate button: the stars a renovation would bring now, for
// diamonds, and what it is under it. Grey while it would bring less than a star.
void PlayScene::BuildRatingOffer(SceneObject& panel) {
    RenovationParts& v = parts.renovation;
    v.buyRating = MakeButton(panel, "buyRating", {kChoiceX, kChoiceY}, kChoiceSize, "art/ui/button-gold.svg");
    v.buyRating->normalSprite = "art/ui/button-gold.svg";
    v.buyRating->disabledSprite = "art/ui/button-grey.svg";
    // The art's face is its upper 78 units: the stars over the price.
    v.buyRatingStars = Plain(Text(v.buyRating->object(), "stars", {0.0f, 21.0f}, {240.0f, 38.0f}, "", 30.0f, kPlum));
    v.buyRatingStars->SetSpriteFolder("art/ui/sprites");
    v.buyRatingPrice = Plain(Text(v.buyRating->object(), "price", {0.0f, -14.0f}, {240.0f, 30.0f},
                                  "<sprite name=\"diamond\"> " + std::to_string(v.diamondRatingCost), 24.0f, kPlum));
    v.buyRatingPrice->SetSpriteFolder("art/ui/sprites");
    Plain(Text(panel, "buyRatingCaption", {kChoiceX, kChoiceY - 62.0f}, {280.0f, 28.0f}, "Rating tanpa renovasi", 20.0f,
               kPlum));
}

// Over the screen, dimming it: the profit speed before and after, the stars to be earned, and
// the three ways out.
void PlayScene::BuildConfirmPanel(SceneObject& panel) {
    RenovationParts& v = parts.renovation;
    v.confirmPanel = MakeStretchedObject(panel, "confirmPanel");
    SceneObject& confirm = *v.confirmPanel;
    DimLayer(confirm, "dim");
    AddImage(*MakeRectObject(confirm, "frame", {}, kConfirmSize), "art/renovation/confirm-panel.svg");
    // Plum on the gold banner of the art.
    Plain(Text(confirm, "title", {0.0f, 268.0f}, {480.0f, 56.0f}, "RENOVASI SEKARANG?", 34.0f, kPlum));
    Plain(Text(confirm, "profitCaption", {0.0f, 182.0f}, {500.0f, 40.0f}, "Kecepatan profit", 28.0f, kPlum, false));
    v.profitSpeed = Text(confirm, "profitSpeed", {0.0f, 112.0f}, {400.0f, 90.0f}, "", 72.0f, kWarmWhite);
    v.profitSpeed->shadowColor = kInk;
    Plain(Text(confirm, "upcomingCaption", {0.0f, 32.0f}, {500.0f, 36.0f}, "Rating yang kamu dapat", 26.0f, kPlum,
               false));
    v.confirmUpcoming = Text(confirm, "upcomingRating", {0.0f, -22.0f}, {500.0f, 60.0f}, "", 44.0f, kWarmWhite);
    v.confirmUpcoming->SetSpriteFolder("art/ui/sprites");
    v.confirmUpcoming->shadowColor = kInk;

    v.confirm = MakeButton(confirm, "confirm", {-138.0f, -150.0f}, {250.0f, 96.0f}, "art/ui/button-green.svg",
                           "RENOVASI", 30.0f);
    v.watchAd = MakeButton(confirm, "watchAd", {138.0f, -150.0f}, {250.0f, 96.0f}, "art/ui/button-ad.svg");
    // The advertisement's stars over the plain confirm's, on the button.
    const float times = (1.0f + v.adBonusMultiplier) / (1.0f + v.plainBonusMultiplier);
    Text(v.watchAd->object(), "label", {30.0f, 3.0f}, {170.0f, 56.0f}, "RATING x" + Shortest(times), 26.0f, kWarmWhite);
    v.cancel = MakeButton(confirm, "cancel", {0.0f, -258.0f}, {220.0f, 72.0f}, "art/ui/button-grey.svg", "BATAL", 28.0f);
    confirm.SetActive(false);
}

// The guide's warning (until the tutorial shows it on the guide's phone), the stars received and
// the stars bought with diamonds.
void PlayScene::BuildRenovationNotices() {
    RenovationParts& v = parts.renovation;
    v.lowGainWarning = BuildPanel(*parts.childPopUp, "lowGainWarning", kNoticeSize, "Tunggu Dulu!");
    SceneObject& warning = v.lowGainWarning->object();
    Plain(Text(warning, "message", {0.0f, 50.0f}, {440.0f, 150.0f},
               "Rating yang kamu dapat masih sedikit. Kumpulkan profit lebih banyak dulu!", 28.0f, kPlum, false))
        ->SetWordWrap(true);
    v.lowGainOk = MakeButton(warning, "ok", {0.0f, -130.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg", "OK", 32.0f);

    SceneObject* received = MakeRectObject(parts.childPopUp->Layer(), "ratingReceived", {}, kReceivedSize);
    AddImage(*received, "art/renovation/received-panel.svg");
    Plain(Text(*received, "title", {0.0f, 212.0f}, {460.0f, 56.0f}, "RENOVASI SELESAI!", 34.0f, kPlum));
    Art(*received, "star", {0.0f, 90.0f}, {140.0f, 140.0f}, "art/renovation/star-big.svg");
    v.starsReceived = Text(*received, "stars", {0.0f, -20.0f}, {440.0f, 72.0f}, "", 60.0f, kGold);
    v.starsReceived->shadowColor = kInk;
    v.starsReceived->SetSpriteFolder("art/ui/sprites");
    // The panel's body is the night sky: light text with its shadow.
    Text(*received, "message", {0.0f, -92.0f}, {460.0f, 60.0f}, "Rating baru menaikkan profit semua studiomu!", 24.0f,
         kWarmWhite, false)
        ->SetWordWrap(true);
    v.receivedOk =
        MakeButton(*received, "ok", {0.0f, -180.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg", "OK", 32.0f);
    v.ratingReceived = received->AddComponent<PopUpItem>();
    received->SetActive(false);

    v.ratingBought = BuildNotice("ratingBought", "Rating Didapat!", "Rating ini langsung jadi milikmu, tanpa renovasi:");
    v.ratingEarned = Text(v.ratingBought->object(), "stars", {0.0f, -30.0f}, {440.0f, 64.0f}, "", 48.0f, kGold);
    v.ratingEarned->shadowColor = kInk;
    v.ratingEarned->SetSpriteFolder("art/ui/sprites");
}

} // namespace lumo
