#include "scenes/TutorialBuilder.h"

#include "notation/CurrencyDisplay.h"
#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/SkeletonData.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/AnimateUIManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "rewards/ProfitShopItem.h"
#include "rewards/ShopManager.h"
#include "scenes/FloorBuilder.h"
#include "scenes/HeaderFooterBuilder.h"
#include "scenes/PlayWidgets.h"
#include "scenes/PopUpStacksBuilder.h"
#include "scenes/RenovationBuilder.h"
#include "scenes/ScenePalette.h"
#include "scenes/ShopBoostBuilder.h"
#include "tower/FloorManager.h"
#include "tutorial/GuideAnimationController.h"
#include "tutorial/SpotlightDim.h"

#include <memory>
#include <string>

namespace lumo {
namespace {

using namespace palette;

constexpr const char* kArt = "art/tutorial/";
constexpr const char* kSprites = "art/ui/sprites"; // <sprite name=diamond>, <sprite name=rating_star>

// The large phone stands at the foot of the screen, its centre this high over the layer's lower
// edge; the guide stands on the lower edge of its screen.
constexpr float kPhoneCentreY = 270.0f;
constexpr Vector2 kPhoneScreenSize{268.0f, 412.0f};
constexpr Vector2 kGuideFeetAt{0.0f, -195.0f};
// The answered phone stands at x -176.95: bubble1 sits right of it at its middle, over the lobby
// and the underground (clear of the first floor and of the boost panel's watch button, which the
// hand points at); bubble3 above the first floor (it speaks while the hand points at that floor's
// buy button). The bubbles' art keeps its text 28 in from the left and top, 34 from the right, and
// its tail in the lower third.
constexpr Vector2 kBubble1At{337.0f, -15.0f};
constexpr Vector2 kBubble3At{337.0f, 560.0f};
constexpr Vector2 kBubbleSize{400.0f, 220.0f};
constexpr Padding kBubbleText{28.0f, 34.0f, 30.0f, 70.0f};
constexpr float kLineSize = 24.0f;

constexpr Vector2 kSmallScreenSize{178.0f, 272.0f};
constexpr Vector2 kSmallGuideFeetAt{0.0f, -127.0f};
constexpr float kSmallGuideScale = 0.65f;
constexpr Vector2 kBubbleSmallAt{300.0f, 90.0f};
constexpr Vector2 kBubbleSmallSize{380.0f, 170.0f};
constexpr Padding kBubbleSmallText{28.0f, 34.0f, 26.0f, 58.0f};
constexpr float kSmallLineSize = 21.0f;
// The small phone over the renovation screen stands below the renovate button, where it hides
// only the note and the run summary: the stars to get, the track and the button stay in view.
constexpr Vector3 kRenovationExplanationAt = TutorialBuilder::kSmallPhoneAt;
constexpr Vector3 kRenovationReminderAt = TutorialBuilder::kSmallPhoneAt;
constexpr Vector3 kLowGainWarningAt = TutorialBuilder::kSmallPhoneAt;

constexpr float kCursorBobScale = 0.88f;
constexpr float kCursorBobSeconds = 0.45f;
constexpr float kRingPadding = 16.0f;

// The rect of a control the scene's builders made (every one has a rect); a default one otherwise.
const RectTransform& RectOf(const SceneObject& control) {
    static const RectTransform none{};
    return control.rect() != nullptr ? *control.rect() : none;
}

// A picture the taps pass through.
Image* Art(SceneObject& parent, std::string name, Vector2 at, Vector2 size, const std::string& file) {
    return widgets::PictureImage(parent, std::move(name), at, size, kArt + file);
}

// A speech bubble with its rich-text line in "label", hidden until the guide says something.
SceneObject& Bubble(SceneObject& phone, std::string name, Vector2 at, Vector2 size, const std::string& art,
                    Padding inset, float fontSize) {
    SceneObject& bubble = Art(phone, std::move(name), at, size, art)->object();
    SceneObject* text = MakeStretchedObject(bubble, "label", inset);
    Label* label = AddLabel(*text, "", fontSize, kInk);
    label->SetWordWrap(true);
    label->SetSpriteFolder(kSprites);
    label->raycastTarget = false;
    bubble.SetActive(false);
    return bubble;
}

// The guide on a phone's screen, standing on its lower edge, with the controller that animates it.
GuideAnimationController& Guide(SceneObject& screen, Vector2 feet, float scale,
                                const std::shared_ptr<const SkeletonData>& skeleton) {
    SceneObject* guide = screen.AddChild("guide");
    guide->SetLocalPosition({feet.x, feet.y, 0.0f});
    guide->SetLocalScale({scale, scale, 1.0f});
    auto* figure = guide->AddComponent<SkeletonFigure>();
    figure->SetData(skeleton);
    figure->SetSkin("default");
    return *guide->AddComponent<GuideAnimationController>();
}

std::shared_ptr<const SkeletonData> GuideSkeleton(const std::filesystem::path& dataFolder) {
    std::string error;
    std::shared_ptr<const SkeletonData> data = SkeletonData::LoadFile(dataFolder / "skeletons" / "guide.json", &error);
    if (data) return data;
    Log::Warning("PlayScene: the tutorial's guide could not be read: " + error);
    return SkeletonData::Empty();
}

SpotlightDim& Dim(SceneObject& parent, std::string name, Color color) {
    SceneObject* object = MakeStretchedObject(parent, std::move(name));
    auto* dim = object->AddComponent<SpotlightDim>();
    dim->color = color;
    object->SetActive(false);
    return *dim;
}

// A plain cover the size and place of `control`, beside it in its parent, hidden.
SceneObject& CoverOver(const SceneObject& control, std::string name) {
    const RectTransform& r = RectOf(control);
    SceneObject* cover =
        MakeRectObject(*control.parent(), std::move(name), r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta);
    AddImage(*cover, "", kDim);
    cover->SetActive(false);
    return *cover;
}

// A button at `control`'s place, beside it in its parent and drawn over it, hidden until its step.
Button& ButtonOver(const SceneObject& control, std::string name, const std::string& art, const std::string& caption) {
    const RectTransform& r = RectOf(control);
    SceneObject* object =
        MakeRectObject(*control.parent(), std::move(name), r.anchorMin, r.anchorMax, r.pivot, r.anchoredPosition, r.sizeDelta);
    Button* button = AddButton(*object, kArt + art);
    widgets::Caption(*button, caption, 28.0f);
    object->SetActive(false);
    return *button;
}

// The watch button lies across the panel's middle, where the answered phone's right half stands:
// its free stand-in keeps the same row but moves right and narrows, so the phone hides none of it.
void KeepClearOfThePhone(SceneObject& button) {
    RectTransform& r = button.MakeRect();
    constexpr float kPhoneRightEdge = TutorialManager::kPhoneCallX + TutorialBuilder::kPhoneSize.x / 2.0f;
    constexpr float kMargin = 24.0f;
    constexpr float kWidth = 220.0f;
    const float left = r.anchoredPosition.x - r.sizeDelta.x / 2.0f;
    if (left >= kPhoneRightEdge + kMargin) return;
    r.sizeDelta.x = kWidth;
    r.anchoredPosition.x = kPhoneRightEdge + kMargin + kWidth / 2.0f;
}

struct LargePhone {
    SceneObject& phone;
    SceneObject& incomingCall;
    SceneObject& bubble1;
    SceneObject& bubble3;
    GuideAnimationController& guide;
};

LargePhone BuildPhone(SceneObject& layer, const std::shared_ptr<const SkeletonData>& skeleton) {
    // Authored as answered, where every step after the call finds it; the ringing step centres it.
    SceneObject* phone = MakeRectObject(layer, "phone", {0.5f, 0.0f}, {0.5f, 0.0f}, {0.5f, 0.5f},
                                        {TutorialManager::kPhoneCallX, kPhoneCentreY}, TutorialBuilder::kPhoneSize);
    AddImage(*phone, std::string(kArt) + "phone.svg")->raycastTarget = false;
    SceneObject* screen = MakeRectObject(*phone, "screen", {}, kPhoneScreenSize);
    GuideAnimationController& guide = Guide(*screen, kGuideFeetAt, 1.0f, skeleton);
    // The call screen is drawn for the whole phone and covers only its screen.
    SceneObject& incoming = Art(*phone, "incomingCall", {}, TutorialBuilder::kPhoneSize, "phone-incoming.svg")->object();
    incoming.SetActive(false);
    SceneObject& bubble1 = Bubble(*phone, "bubble1", kBubble1At, kBubbleSize, "bubble.svg", kBubbleText, kLineSize);
    SceneObject& bubble3 = Bubble(*phone, "bubble3", kBubble3At, kBubbleSize, "bubble.svg", kBubbleText, kLineSize);
    return LargePhone{*phone, incoming, bubble1, bubble3, guide};
}

struct SmallPhone {
    SceneObject& phone;
    SceneObject& bubble1;
    SceneObject& bubble2;
    GuideAnimationController& guide;
};

SmallPhone BuildSmallPhone(SceneObject& layer, const std::shared_ptr<const SkeletonData>& skeleton) {
    const Vector3 at = TutorialBuilder::kSmallPhoneAt;
    SceneObject* phone = MakeRectObject(layer, "phoneSmall", {at.x, at.y}, TutorialBuilder::kSmallPhoneSize);
    AddImage(*phone, std::string(kArt) + "phone-small.svg")->raycastTarget = false;
    SceneObject* screen = MakeRectObject(*phone, "screen", {}, kSmallScreenSize);
    GuideAnimationController& guide = Guide(*screen, kSmallGuideFeetAt, kSmallGuideScale, skeleton);
    SceneObject& bubble1 =
        Bubble(*phone, "bubbleSmall1", kBubbleSmallAt, kBubbleSmallSize, "bubble-small.svg", kBubbleSmallText, kSmallLineSize);
    SceneObject& bubble2 =
        Bubble(*phone, "bubbleSmall2", kBubbleSmallAt, kBubbleSmallSize, "bubble-small.svg", kBubbleSmallText, kSmallLineSize);
    phone->SetActive(false);
    return SmallPhone{*phone, bubble1, bubble2, guide};
}

// The pointing hand: the object's pivot is the fingertip, so placing the object places the tip;
// the picture breathes about the tip while it shows.
SceneObject& BuildCursor(SceneObject& layer) {
    const Vector2 size = TutorialBuilder::kCursorSize;
    const Vector2 tip = TutorialBuilder::kFingertip;
    const Vector2 pivot{tip.x / size.x, 1.0f - tip.y / size.y};
    SceneObject* cursor = MakeRectObject(layer, "cursor", {0.5f, 0.5f}, {0.5f, 0.5f}, pivot, {}, size);
    SceneObject* hand = MakeRectObject(*cursor, "hand", {0.0f, 0.0f}, {1.0f, 1.0f}, pivot, {}, {});
    AddImage(*hand, std::string(kArt) + "cursor-hand.svg")->raycastTarget = false;
    auto* bob = hand->AddComponent<AnimateUIManager>();
    AnimasiControl press;
    press.tipe = AnimateUITipe::scale;
    press.animateValue = {kCursorBobScale, kCursorBobScale, 1.0f};
    press.duration = kCursorBobSeconds;
    press.ease = Ease::InOutSine;
    bob->animasiControls = {press};
    bob->loop = true;
    bob->loopType = LoopType::Yoyo;
    cursor->SetActive(false);
    return *cursor;
}

// The cover over the shop's offers and, over it at the first profit offer's buy button, the free
// offer (drawn after the cover, so on the panel rather than on the card).
Button& BuildShopCovers(const ShopPanel& shop, TutorialLayout& layout) {
    SceneObject& panel = shop.panel.object();
    SceneObject* cover = MakeStretchedObject(panel, "tutorialCover", Padding{20.0f, 20.0f, 200.0f, 120.0f});
    AddImage(*cover, "", kDim);
    cover->SetActive(false);
    layout.shopOverlay = cover;
    // Without offers (no reward records) it stands where the first would, and credits nothing.
    Vector2 at{-212.0f, 73.0f};
    Vector2 size{160.0f, 56.0f};
    if (!shop.profitOffers.empty()) {
        const ShopOfferCard& first = shop.profitOffers.front();
        at = RectOf(first.card).anchoredPosition + RectOf(first.buy.object()).anchoredPosition;
        size = RectOf(first.buy.object()).sizeDelta;
    }
    SceneObject* object = MakeRectObject(panel, "freeProfit", at, size);
    Button* free = AddButton(*object, std::string(kArt) + "free-offer.svg");
    widgets::Caption(*free, "GRATIS", 28.0f);
    object->SetActive(false);
    layout.freeProfitButton = object;
    return *free;
}

// The renovation screen's four covers, each leaving its lit parts and the pointed control in view,
// and the gold ring around the renovate button; all drawn over the screen but under its
// confirmation, which opens from the renovate button while they still show.
std::array<SpotlightDim*, 4> BuildRenovationCovers(const RenovationPanel& renovation, TutorialLayout& layout) {
    SceneObject& panel = renovation.screen.object();
    const SceneObject* plate = panel.FindChild("upcomingPlate");
    const SceneObject* stars = plate != nullptr ? plate : &renovation.upcomingRating.object();
    const SceneObject* track = &renovation.track.track.object();
    // Explanation, reset warning, reminder, low gain.
    const std::array<std::vector<const SceneObject*>, 4> lit{{{stars, track}, {stars}, {track}, {stars}}};
    int below = renovation.confirm.panel.SiblingIndex();
    std::array<SpotlightDim*, 4> dims{};
    for (size_t i = 0; i < dims.size(); ++i) {
        dims[i] = &Dim(panel, "tutorialCover-" + std::to_string(i), kDim);
        dims[i]->litParts = lit[i];
        dims[i]->object().SetSiblingIndex(below++);
        layout.prestigeOverlays[i] = &dims[i]->object();
    }
    const SceneObject& renovate = renovation.renovate.object();
    const Vector2 size = RectOf(renovate).sizeDelta + Vector2{2.0f * kRingPadding, 2.0f * kRingPadding};
    SceneObject& ring = Art(panel, "tutorialRing", RectOf(renovate).anchoredPosition, size, "spotlight-ring.svg")->object();
    ring.SetSiblingIndex(below);
    ring.SetActive(false);
    layout.prestigeButton = &ring;
    layout.prestigeScroll = &renovation.track.track;
    return dims;
}

// The header's dim leaves the boost button lit; the buy-amount button has its own cover.
SpotlightDim& BuildHeaderCovers(const HeaderHandles& header, TutorialLayout& layout) {
    SpotlightDim& dim = Dim(header.header, "tutorialCover", kDim);
    dim.litParts = {&header.boost.object()};
    layout.headerOverlay = &dim.object();
    layout.nextBuyOverlay = &CoverOver(header.buyAmount.object(), "buyAmountCover");
    return dim;
}

// The parts of the play screen the tutorial reveals one by one.
void PlayScreenParts(const TutorialInputs& in, TutorialLayout& layout) {
    const HeaderHandles& header = in.header;
    layout.headerGroup = &header.header;
    layout.revenueText = &header.money.object();
    layout.diamondDisplay = &header.diamondsObject;
    layout.diamondButton = &header.diamondButton;
    layout.settingButton = &header.settings.object();
    layout.nextBuy = &header.buyAmount.object();
    layout.nextBuyButton = &header.buyAmount;
    layout.doubleProfit = &header.boost.object();
    layout.spinner = &header.wheel.object();
    layout.footerGroup = &in.footer.row;
    layout.popUpOverlay = in.stacks.global.overlay != nullptr ? &in.stacks.global.overlay->object() : nullptr;
    layout.multiplierPopUp = &in.boost.panel.object();
    layout.multiplierCloseButton = &in.boost.close;
}

// The ten controls the hand points at, by cursorPos index.
void Anchors(const TutorialInputs& in, TutorialLayout& layout) {
    SceneObject& floor = in.firstFloor.floor;
    layout.cursorPos = {floor.Find("generate"),
                        floor.Find("buy"),
                        floor.Find("hire/level"),
                        &in.footer.shop.object(),
                        layout.freeProfitButton,
                        &in.header.boost.object(),
                        layout.multiplierFreeButton,
                        &in.footer.renovation.object(),
                        &in.renovation.renovate.object(),
                        floor.Find("hire/upgrade")};
    // Until the first floor opens, its first-purchase button stands in for its broadcast control.
    layout.cursorPosWhileHidden[0] = floor.Find("door/firstBuy");
    for (size_t i = 0; i < layout.cursorPos.size(); ++i) {
        if (layout.cursorPos[i] == nullptr) Log::Warning("PlayScene: the tutorial's hand has no control " + std::to_string(i));
    }
}

// After the control's own action (connected earlier), the report of the step that waits for it.
void Report(Button& control, TutorialManager& manager, int32_t step) {
    TutorialManager* tutorial = &manager;
    control.onClick.Connect([tutorial, step] { tutorial->CheckTutorial(step); });
}

// The free offer credits what the first profit offer would, through the shop's own grant, and
// takes no diamonds; without offers it only reports.
void WireFreeProfit(const TutorialWiringInputs& in) {
    ShopManager* shop = &in.shop.shop;
    ProfitShopItem* item = in.shop.profitItems.empty() ? nullptr : in.shop.profitItems.front();
    in.tutorial.freeProfitButton.onClick.Connect([shop, item] {
        if (item == nullptr) return;
        item->UpdateDisplay();
        shop->GrantProfit(*item);
    });
    Report(in.tutorial.freeProfitButton, in.manager, 23);
}

// The free watch asks for the same advertisement as the panel's own watch button.
void WireFreeWatch(const TutorialWiringInputs& in) {
    Button* watch = &in.boost.watch;
    in.tutorial.multiplierFreeButton.onClick.Connect([watch] { watch->onClick(); });
    Report(in.tutorial.multiplierFreeButton, in.manager, 26);
}

} // namespace

SceneObject& TutorialBuilder::MakeLayer(SceneObject& root) {
    SceneObject* layer = MakeStretchedObject(root, "tutorial");
    layer->SetActive(false);
    return *layer;
}

TutorialHandles TutorialBuilder::Build(const TutorialInputs& in) {
    TutorialLayout layout;
    SceneObject& layer = in.layer;
    layout.tutorialCanvas = &layer;
    const std::shared_ptr<const SkeletonData> skeleton = GuideSkeleton(in.dataFolder);

    // Drawn in this order: the dim, the tap blocker, the phones, the hand on top.
    SpotlightDim& overlay = Dim(layer, "overlay", kDim);
    SpotlightDim& phoneOverlay = Dim(layer, "phoneOverlay", Color{0.0f, 0.0f, 0.0f, 0.0f});
    const LargePhone phone = BuildPhone(layer, skeleton);
    const SmallPhone small = BuildSmallPhone(layer, skeleton);
    layout.overlay = &overlay.object();
    layout.phoneOverlay = &phoneOverlay.object();
    layout.phone = &phone.phone;
    layout.phoneIncomingCall = &phone.incomingCall;
    layout.bubble1 = &phone.bubble1;
    layout.bubble3 = &phone.bubble3;
    layout.phoneSmall = &small.phone;
    layout.bubbleSmall1 = &small.bubble1;
    layout.bubbleSmall2 = &small.bubble2;
    layout.smallPhonePos = {kSmallPhoneAt, kRenovationExplanationAt, kRenovationReminderAt, kLowGainWarningAt};
    layout.cursor = &BuildCursor(layer);

    Button& freeProfit = BuildShopCovers(in.shop, layout);
    Button& freeWatch = ButtonOver(in.boost.watch.object(), "freeWatch", "free-offer.svg", "GRATIS");
    layout.multiplierFreeButton = &freeWatch.object();
    KeepClearOfThePhone(freeWatch.object());
    const std::array<SpotlightDim*, 4> renovationCovers = BuildRenovationCovers(in.renovation, layout);
    SpotlightDim& headerOverlay = BuildHeaderCovers(in.header, layout);
    PlayScreenParts(in, layout);
    Anchors(in, layout);
    return TutorialHandles{layout,       phone.guide, small.guide,      overlay,  phoneOverlay,
                           headerOverlay, renovationCovers, freeProfit, freeWatch};
}

void TutorialBuilder::Wire(const TutorialWiringInputs& in) {
    const TutorialHandles& t = in.tutorial;
    TutorialManager& manager = in.manager;
    manager.layout = t.layout;
    manager.guideAnimation = &t.guide;
    manager.guideAnimationSmall = &t.guideSmall;
    manager.footerButtonsManager = &in.footer.menu;
    // Every dim leaves the control the hand points at lit and tappable.
    const TutorialManager* pointing = &manager;
    const auto pointed = [pointing] { return pointing->PointedControl(); };
    for (SpotlightDim* dim : {&t.overlay, &t.phoneOverlay, &t.headerOverlay}) dim->spotlight = pointed;
    for (SpotlightDim* dim : t.prestigeOverlays) dim->spotlight = pointed;

    if (Button* buy = in.firstFloor.manager.buyButton) Report(*buy, manager, 11);
    Report(in.footer.shop, manager, 22);
    WireFreeProfit(in);
    Report(in.header.boost, manager, 25);
    WireFreeWatch(in);
    Report(in.footer.renovation, manager, 29);
    Report(in.renovation.renovate, manager, 32);
    // Step 35 waits for the next opening of the renovation screen, where step 36 is shown.
    Report(in.footer.renovation, manager, 35);
}

} // namespace lumo
