#include "scenes/RenovationBuilder.h"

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
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"

#include <charconv>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

using widgets::OnPanel;
using widgets::PictureImage;
using widgets::Text;
using namespace palette;

constexpr const char* kRenovationRecordFile = "records/renovation.json";

// The screen, from its centre (y up); the panel art is 660 x 1040.
constexpr Vector2 kPanelSize{660.0f, 1040.0f};
constexpr float kPanelY = 10.0f;
constexpr Vector2 kTrackAt{0.0f, 103.0f};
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
constexpr const char* kRenovateReason = "Minimal 1 <sprite name=\"rating_star\"> untuk renovasi";
constexpr Vector2 kConfirmSize{600.0f, 640.0f};
// The centres of the confirmation art's two rows (each 496 x 120) from the panel's centre.
constexpr float kProfitRowY = 110.0f;
constexpr float kRatingRowY = -30.0f;
constexpr float kConfirmX = 124.0f; // the two confirms' promises, left and right of the centre
constexpr Vector2 kReceivedSize{560.0f, 520.0f};

constexpr Vector2 kRatingAt{-112.0f, -46.0f}; // in the header, between the buy amount and the reward buttons
constexpr Vector2 kRatingSize{170.0f, 60.0f};

Label* MarkerText(SceneObject& marker, std::string name, float y, float height, float fontSize) {
    SceneObject* o = MakeRectObject(marker, std::move(name), {0.0f, y}, {RenovationBuilder::kMarkerSize.x - 6.0f, height});
    Label* label = AddLabel(*o, "", fontSize, kPlum);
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
    Image* lit = PictureImage(*dot, "on", {}, {30.0f, 30.0f}, "art/renovation/dot-on.svg");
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
PrestigeMarker* RenovationBuilder::BuildMarker(SceneObject& content, bool version) {
    int index = 0;
    for (const auto& child : content.children()) index += child->GetComponent<PrestigeMarker>() != nullptr ? 1 : 0;
    SceneObject* o = MakeRectObject(content, "marker-" + std::to_string(index), {}, kMarkerSize);
    auto* marker = o->AddComponent<PrestigeMarker>();
    if (version) {
        marker->iconBackground = PictureImage(*o, "tower", {0.0f, kBadgeY - 6.0f}, {104.0f, 130.0f}, "");
        marker->iconBackground->preserveAspect = true;
    } else {
        marker->iconBackground = PictureImage(*o, "badge", {0.0f, kBadgeY}, {112.0f, 112.0f}, "art/renovation/marker-bg-off.svg");
        marker->backround = "art/renovation/marker-bg.svg";
        marker->disabledBackround = "art/renovation/marker-bg-off.svg";
        marker->icon = PictureImage(*o, "icon", {0.0f, kBadgeY}, {78.0f, 78.0f}, "");
        marker->iconText = MarkerText(*o, "effect", kEffectY, 30.0f, 20.0f);
    }
    marker->iconName = MarkerText(*o, "name", kNameY, 44.0f, 19.0f);
    marker->milestoneMarker = Dot(*o);
    marker->simpleRatingText = MarkerText(*o, "goal", kGoalY, 34.0f, 22.0f);
    marker->simpleRatingText->SetWordWrap(false);
    marker->type = version ? PrestigeMarkerType::Tower : PrestigeMarkerType::RatingBonus;
    return marker;
}

Label& RenovationBuilder::BuildRatingReadOut(SceneObject& header) {
    SceneObject* badge = MakeRectObject(header, "rating", kRatingAt, kRatingSize);
    widgets::Picture(*badge, "star", {-kRatingSize.x / 2.0f + 24.0f, 0.0f}, {44.0f, 44.0f},
                     "art/ui/sprites/rating_star.svg");
    Label* text = Text(*badge, "text", {24.0f, 0.0f}, {kRatingSize.x - 48.0f, kRatingSize.y},
                       "RATING\n<size=200%>0</size>", 14.0f, kWarmWhite);
    text->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    text->shadowColor = kInk;
    return *text;
}

RenovationScreens RenovationBuilder::Build(const std::filesystem::path& dataFolder, PopUpManager& footerTab,
                                           PopUpManager& childPopUp) {
    const RenovationFactors factors = ReadFactors(dataFolder);
    RenovationPanel panel = BuildPanel(footerTab, factors);
    return RenovationScreens{factors, panel, BuildNotices(childPopUp)};
}

RenovationFactors RenovationBuilder::ReadFactors(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kRenovationRecordFile;
    std::string error;
    const std::optional<RenovationRecord> record =
        RecordReading::LoadFile(file, &error, &RenovationRecord::FromJson);
    if (!record) {
        Log::Warning("PlayScene: the renovation keeps its shipped values: " + error);
        return RenovationFactors{};
    }
    for (const std::string& fault : record->faults) Log::Warning("PlayScene: " + file.string() + ": " + fault);
    return RenovationFactors{record->plainBonusMultiplier, record->adBonusMultiplier, record->diamondRatingCost};
}

// The screen: title and close, the stars held, the track, what renovating brings, the renovate
// button beside the offer of those stars for diamonds, the note and the run summary.
RenovationPanel RenovationBuilder::BuildPanel(PopUpManager& footerTab, const RenovationFactors& factors) {
    SceneObject* panel = MakeRectObject(footerTab.Layer(), "renovationPanel", {0.0f, kPanelY}, kPanelSize);
    AddImage(*panel, "art/renovation/panel.svg");
    Text(*panel, "title", {0.0f, 466.0f}, {420.0f, 64.0f}, "RENOVASI", 40.0f, kGold);
    Button* close = MakeButton(*panel, "close", {288.0f, 472.0f}, {72.0f, 72.0f}, "art/ui/close.svg");

    OnPanel(Text(*panel, "currentCaption", {0.0f, 392.0f}, {560.0f, 36.0f}, "Rating kamu", 24.0f, kPlum, false));
    Label* current = OnPanel(Text(*panel, "currentRating", {0.0f, 320.0f}, {560.0f, 100.0f}, "", 36.0f, kPlum));
    current->SetSpriteFolder("art/ui/sprites");
    const RenovationTrack track = BuildTrack(*panel);

    // The promise is written in warm white and gold: it sits on the dark name-plate of the floors,
    // inside the bolts at its ends.
    PictureImage(*panel, "upcomingPlate", {0.0f, kPlateY}, {590.0f, 112.0f}, "art/ui/door-plate.svg");
    Label* upcoming = Text(*panel, "upcomingRating", {0.0f, kPlateY}, {490.0f, 100.0f}, "", 30.0f, kWarmWhite);
    upcoming->SetWordWrap(true);
    upcoming->SetSpriteFolder("art/ui/sprites");
    // The two ways to stars side by side: renovating, and buying them without renovating.
    Button* renovate = MakeButton(*panel, "renovate", {-kChoiceX, kChoiceY}, kChoiceSize,
                                  "art/renovation/button-renovate.svg", "RENOVASI", 32.0f);
    renovate->normalSprite = "art/renovation/button-renovate.svg";
    renovate->disabledSprite = "art/ui/button-grey.svg";
    // Where the offer has its caption, the renovate button says why it cannot be used yet.
    Label* reason = OnPanel(Text(*panel, "renovateReason", {-kChoiceX, kChoiceY - 62.0f}, {280.0f, 28.0f},
                                 kRenovateReason, 20.0f, kPlum));
    reason->SetSpriteFolder("art/ui/sprites");
    reason->object().SetActive(false);
    const RatingOfferButton offer = BuildOffer(*panel, factors);
    OnPanel(Text(*panel, "note", {0.0f, kNoteY}, {580.0f, 50.0f},
                 "Renovasi mengulang lantai, host dan uang. Berlian dan pengganda tetap milikmu.", 19.0f, kPlum, false))
        ->SetWordWrap(true);
    PictureImage(*panel, "summaryBox", {0.0f, kSummaryY}, {560.0f, 96.0f}, "")->SetColor(kSummaryBox);
    Label* summary = OnPanel(Text(*panel, "summary", {0.0f, kSummaryY}, {560.0f, 92.0f}, "", 19.0f, kPlum, false));
    const RenovationConfirm confirm = BuildConfirm(*panel, factors);

    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return RenovationPanel{*item, *close, *current, *upcoming, track, *renovate, *reason, offer, *summary, confirm};
}

// The track: a horizontal scroll view whose content lines the markers up left to right; the bar
// lies in the content behind the markers' dots, with its two fills over it (stars after
// renovating under stars held).
RenovationTrack RenovationBuilder::BuildTrack(SceneObject& panel) {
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
    auto* view = track->AddComponent<ScrollView>();
    view->content = content;
    view->horizontal = true;
    view->vertical = false;
    view->movementType = MovementType::Clamped;

    // The screen sizes and places the bar once the markers are in; it starts at the origin's dot.
    SceneObject* bar = MakeRectObject(*content, "bar", {0.0f, 0.5f}, {0.0f, 0.5f}, {0.0f, 0.5f},
                                      {kMarkerSize.x / 2.0f, kDotY}, {kTrackSize.x, 24.0f});
    bar->AddComponent<LayoutElement>()->ignoreLayout = true;
    Image* back = AddImage(*bar, "art/renovation/bar-track.svg");
    back->raycastTarget = false;
    const auto fill = [bar](std::string name, std::string sprite) {
        Image* image = AddImage(*MakeStretchedObject(*bar, std::move(name)), std::move(sprite));
        image->raycastTarget = false;
        image->type = ImageType::Filled;
        image->fillMethod = FillMethod::Horizontal;
        image->fillOrigin = FillOrigin::Left;
        image->SetFillAmount(0.0f);
        return image;
    };
    Image* upcoming = fill("upcoming", "art/renovation/bar-upcoming.svg");
    Image* current = fill("current", "art/renovation/bar-current.svg");
    return RenovationTrack{*view, *back, *current, *upcoming};
}

// The gold offer beside the renovate button: the stars a renovation would bring now, for
// diamonds, and what it is under it. Grey while it would bring less than a star.
RatingOfferButton RenovationBuilder::BuildOffer(SceneObject& panel, const RenovationFactors& factors) {
    Button* button = MakeButton(panel, "buyRating", {kChoiceX, kChoiceY}, kChoiceSize, "art/ui/button-gold.svg");
    button->normalSprite = "art/ui/button-gold.svg";
    button->disabledSprite = "art/ui/button-grey.svg";
    // The art's face is its upper 78 units: the stars over the price.
    Label* stars = OnPanel(Text(button->object(), "stars", {0.0f, 21.0f}, {240.0f, 38.0f}, "", 30.0f, kPlum));
    stars->SetSpriteFolder("art/ui/sprites");
    Label* price = OnPanel(Text(button->object(), "price", {0.0f, -14.0f}, {240.0f, 30.0f},
                                "<sprite name=\"diamond\"> " + std::to_string(factors.diamondRatingCost), 24.0f,
                                kPlum));
    price->SetSpriteFolder("art/ui/sprites");
    OnPanel(Text(panel, "buyRatingCaption", {kChoiceX, kChoiceY - 62.0f}, {280.0f, 28.0f}, "Rating tanpa renovasi",
                 20.0f, kPlum));
    return RatingOfferButton{*button, *stars, *price};
}

// Over the screen, dimming it: the profit speed before and after, the stars to be earned, and
// the three ways out.
RenovationConfirm RenovationBuilder::BuildConfirm(SceneObject& panel, const RenovationFactors& factors) {
    SceneObject& confirm = *MakeStretchedObject(panel, "confirmPanel");
    widgets::DimLayer(confirm, "dim");
    AddImage(*MakeRectObject(confirm, "frame", {}, kConfirmSize), "art/renovation/confirm-panel.svg");
    // Plum on the gold banner of the art.
    OnPanel(Text(confirm, "title", {0.0f, 268.0f}, {480.0f, 56.0f}, "RENOVASI SEKARANG?", 34.0f, kPlum));
    // Each caption heads its own row of the art, its figure below it in the same row.
    OnPanel(Text(confirm, "profitCaption", {0.0f, kProfitRowY + 42.0f}, {460.0f, 34.0f}, "Kecepatan profit", 24.0f,
                 kPlum, false));
    Label* profitSpeed =
        Text(confirm, "profitSpeed", {0.0f, kProfitRowY - 18.0f}, {440.0f, 84.0f}, "", 60.0f, kWarmWhite);
    profitSpeed->shadowColor = kInk;
    OnPanel(Text(confirm, "upcomingCaption", {0.0f, kRatingRowY + 42.0f}, {460.0f, 34.0f}, "Rating yang kamu dapat",
                 24.0f, kPlum, false));
    // What each confirm adds to the stars held, over its own button.
    const auto promise = [&confirm](std::string name, float x) {
        Label* label = Text(confirm, std::move(name), {x, kRatingRowY - 16.0f}, {230.0f, 64.0f}, "", 40.0f, kWarmWhite);
        label->SetSpriteFolder("art/ui/sprites");
        label->shadowColor = kInk;
        return label;
    };
    Label* upcoming = promise("upcomingRating", -kConfirmX);
    Label* upcomingAd = promise("upcomingRatingAd", kConfirmX);

    Button* plain = MakeButton(confirm, "confirm", {-kConfirmX, -150.0f}, {250.0f, 96.0f}, "art/ui/button-green.svg",
                               "RENOVASI", 30.0f);
    Button* watchAd = MakeButton(confirm, "watchAd", {kConfirmX, -150.0f}, {250.0f, 96.0f}, "art/ui/button-ad.svg");
    // The advertisement's stars over the plain confirm's, on the button.
    const float times = (1.0f + factors.adBonusMultiplier) / (1.0f + factors.plainBonusMultiplier);
    Text(watchAd->object(), "label", {30.0f, 3.0f}, {170.0f, 56.0f}, "RATING x" + Shortest(times), 26.0f, kWarmWhite);
    Button* cancel =
        MakeButton(confirm, "cancel", {0.0f, -258.0f}, {220.0f, 72.0f}, "art/ui/button-grey.svg", "BATAL", 28.0f);
    confirm.SetActive(false);
    return RenovationConfirm{confirm, *profitSpeed, *upcoming, *upcomingAd, *plain, *watchAd, *cancel};
}

// The stars received and the stars bought with diamonds.
RenovationNotices RenovationBuilder::BuildNotices(PopUpManager& childPopUp) {
    SceneObject* received = MakeRectObject(childPopUp.Layer(), "ratingReceived", {}, kReceivedSize);
    AddImage(*received, "art/renovation/received-panel.svg");
    OnPanel(Text(*received, "title", {0.0f, 212.0f}, {460.0f, 56.0f}, "RENOVASI SELESAI!", 34.0f, kPlum));
    PictureImage(*received, "star", {0.0f, 90.0f}, {140.0f, 140.0f}, "art/renovation/star-big.svg");
    Label* stars = Text(*received, "stars", {0.0f, -20.0f}, {440.0f, 72.0f}, "", 60.0f, kGold);
    stars->shadowColor = kInk;
    stars->SetSpriteFolder("art/ui/sprites");
    // The panel's body is the night sky: light text with its shadow.
    Text(*received, "message", {0.0f, -92.0f}, {460.0f, 60.0f}, "Rating baru menaikkan profit semua studiomu!", 24.0f,
         kWarmWhite, false)
        ->SetWordWrap(true);
    Button* receivedOk =
        MakeButton(*received, "ok", {0.0f, -180.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg", "OK", 32.0f);
    auto* receivedItem = received->AddComponent<PopUpItem>();
    received->SetActive(false);

    PopUpItem& bought =
        widgets::Notice(childPopUp, "ratingBought", "RATING DIDAPAT!", "Rating ini langsung jadi milikmu, tanpa renovasi:");
    Label* earned = Text(bought.object(), "stars", {0.0f, -30.0f}, {440.0f, 64.0f}, "", 48.0f, kGold);
    earned->shadowColor = kInk;
    earned->SetSpriteFolder("art/ui/sprites");
    return RenovationNotices{*receivedItem, *stars, *receivedOk, bought, *earned};
}

} // namespace lumo
