/*
 * Builds the drones, the floating reward texts and the advertisement offer, then connects them to
 * one controller. The work is split in two: Build only creates objects and returns references to
 * them, and Wire later adds the controller, once the notices, the ad networks and the header's
 * diamond counter can be handed over. A tap on a drone goes to the controller; the offer's buttons
 * either start an advertisement or take the plain amount. Money for a watched advertisement is
 * claimed only from the controller's reward event, not from the watch button. Wire belongs once to
 * each Build, as a second call would connect the taps twice.
 */
#include "scenes/DroneBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/AnimateUIManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/StarBurst.h"
#include "rewards/DroneManager.h"
#include "rewards/DroneRecord.h"
#include "scenes/NoticesBuilder.h"
#include "scenes/PlayWidgets.h"
#include "scenes/PopUpStacksBuilder.h"
#include "scenes/ScenePalette.h"
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "services/VideoAdsManager.h"

namespace lumo {
namespace {

using widgets::Picture;
using widgets::Text;
using namespace palette;

// Kinds are plain indices, so this count, the art choice, the badge test in MakeDrone and the
// order of DroneScreens::drones have to change together.
constexpr int kDroneKinds = 5;
constexpr Vector2 kDroneSize{160.0f, 100.0f};
constexpr Vector2 kDronePanelSize{560.0f, 640.0f};
constexpr Vector2 kRewardPlateSize{360.0f, 64.0f};

// The rotors blur by squashing across and back, many times a second.
void SpinRotor(SceneObject& rotor) {
    auto* preset = rotor.AddComponent<AnimateUIManager>();
    AnimasiControl squash;
    squash.tipe = AnimateUITipe::scale;
    squash.animateValue = {0.35f, 1.0f, 1.0f};
    squash.duration = 0.06f;
    squash.ease = Ease::Linear;
    // One squash to 0.35 of the width takes 0.06 and the yoyo loop takes as long to return, so a
    // full beat lasts 0.12.
    preset->animasiControls = {squash};
    preset->loop = true;
    preset->loopType = LoopType::Yoyo;
}

// Kinds 0 and 1 carry money, 2 a diamond crate, 3 and 4 money with the advertisement's x5 badge.
std::string DroneArt(int kind) { return kind == 2 ? "art/rewards/drone-diamond.svg" : "art/rewards/drone-money.svg"; }

DroneFlight MakeDrone(SceneObject& layer, int kind) {
    SceneObject* carrier = MakeRectObject(layer, "drone-" + std::to_string(kind), {}, kDroneSize);
    // The picture is a child of the carrier, so it travels with it while keeping a position of its
    // own. The rotors and the badge hang on the picture and follow both.
    SceneObject* image = MakeRectObject(*carrier, "image", {}, kDroneSize);
    Button* tap = AddButton(*image, DroneArt(kind));
    // Each rotor is 60 wide, so the right one covers x 22 to 82, just past the picture's edge at
    // 80. The sign of x also picks the name.
    for (const float x : {-52.0f, 52.0f}) {
        SceneObject* rotor = Picture(*image, x < 0.0f ? "rotorLeft" : "rotorRight", {x, 44.0f}, {60.0f, 14.0f},
                                     "art/rewards/drone-rotor.svg");
        SpinRotor(*rotor);
    }
    if (kind >= 3) {
        Label* badge = Text(*image, "badge", {44.0f, -30.0f}, {70.0f, 36.0f}, "x5", 28.0f, kGold);
        badge->shadowColor = kInk;
    }
    // Hiding the carrier hides the picture, rotors and badge with it.
    carrier->SetActive(false);
    return DroneFlight{*carrier, *image, *tap};
}

// The offer: five times the money for an advertisement, or the plain amount at once.
struct OfferPanel {
    PopUpItem& panel;
    CurrencyDisplay& adsReward;
    Button& watch;
    Button& decline;
};

// Positions are from the panel's centre, y up. The watch button covers y -65 to -175 and the
// decline button -202 to -278, inside the panel's lower edge at -320.
OfferPanel MakeOfferPanel(PopUpManager& globalPopUp) {
    PopUpItem& item = widgets::Panel(globalPopUp, "dronePanel", kDronePanelSize, "HADIAH DRONE!");
    SceneObject& panel = item.object();
    Picture(panel, "picture", {0.0f, 165.0f}, {192.0f, 120.0f}, "art/rewards/drone-money.svg");
    widgets::OnPanel(Text(panel, "offer", {0.0f, 60.0f}, {470.0f, 80.0f}, "Tonton iklan dan dapatkan hadiah 5x lipat:",
                          28.0f, kPlum, false))
        ->SetWordWrap(true);
    // No amount is set here; the controller receives this display as adsRewardText.
    SceneObject* amount = MakeRectObject(panel, "amount", {0.0f, -15.0f}, {460.0f, 64.0f});
    CurrencyDisplay* adsReward = widgets::Money(*amount, 48.0f, kGold);
    Button* watch = MakeButton(panel, "watch", {0.0f, -120.0f}, {300.0f, 110.0f}, "art/ui/button-ad.svg");
    Text(watch->object(), "label", {32.0f, 4.0f}, {220.0f, 60.0f}, "TONTON", 34.0f, kWarmWhite);
    Button* decline = MakeButton(panel, "decline", {0.0f, -240.0f}, {260.0f, 76.0f}, "art/ui/button-grey.svg",
                                 "AMBIL SAJA", 28.0f);
    return OfferPanel{item, *adsReward, *watch, *decline};
}

// The offer panel's buttons and the advertisement behind them.
void WireOffer(const DroneInputs& in, DroneManager& drone) {
    DroneManager* manager = &drone;
    auto* request = in.screens.panel.object().AddComponent<RewardedAdRequest>();
    drone.BindAdRequest(*request);
    // Show returns the handler to connect; the notice appears when the event fires. The offer is
    // not closed here, so declining stays possible.
    request->onAdNotReady.Connect(in.notices.Show(in.notices.adNotReady));
    PopUpManager* global = &in.stacks.global;
    // The pop-up is closed before the claim, here and on decline, so the reward is not claimed
    // with the offer still over the game.
    drone.OnRewardClaimed.Connect([global, manager] {
        global->CloseLastPopUpToBottom();
        manager->ClaimAdsReward();
    });
    // An advertisement left early brings up a notice and claims nothing.
    drone.OnNotFinishWatchAd.Connect(in.notices.Show(in.notices.adNotFinished));
    in.screens.watch.onClick.Connect([manager] { manager->WatchAd(); });
    in.screens.decline.onClick.Connect([global, manager] {
        global->CloseLastPopUpToBottom();
        manager->ClaimDefaultReward();
    });
}

} // namespace

// The drones fly over the tower band but under the header and the pop-up stacks (the layers put
// their layer there). What a tap won goes on `rewardsLayer`, over the banknotes it showers.
DroneScreens DroneBuilder::Build(SceneObject& dronesLayer, SceneObject& rewardsLayer, PopUpManager& globalPopUp) {
    std::vector<DroneFlight> drones;
    // Pushed in order of kind, so a drone's index in the list is its kind.
    for (int kind = 0; kind < kDroneKinds; ++kind) drones.push_back(MakeDrone(dronesLayer, kind));
    // What a tap won floats up from the drone, on a dark plate of its own: it rises over the
    // floors' bright panels.
    SceneObject* money = MakeRectObject(rewardsLayer, "rewardMoney", {}, kRewardPlateSize);
    // The plate ignores taps, so it does not block what it floats over.
    AddImage(*money, "art/rewards/reward-plate.svg")->raycastTarget = false;
    CurrencyDisplay* moneyText = widgets::Money(*money, 40.0f, kGold, Padding{24.0f, 24.0f, 0.0f, 0.0f});
    money->SetActive(false);
    Label* diamondText = Text(rewardsLayer, "rewardDiamond", {}, {240.0f, 60.0f}, "", 40.0f, kWarmWhite);
    diamondText->SetSpriteFolder("art/ui/sprites");
    diamondText->object().SetActive(false);
    SceneObject* stars = MakeRectObject(dronesLayer, "stars", {}, {10.0f, 10.0f});
    SceneObject* star = Picture(*stars, "star", {}, {36.0f, 36.0f}, "art/ui/sprites/rating_star.svg");
    // The star is only a template and stays hidden; the burst component is added to its parent in
    // Wire.
    star->SetActive(false);
    const OfferPanel offer = MakeOfferPanel(globalPopUp);
    // Moving the list is harmless to its entries: they hold references to scene objects, which
    // stay where they are.
    return DroneScreens{dronesLayer, std::move(drones), *moneyText, *diamondText, *stars, *star,
                        offer.panel, offer.adsReward,   offer.watch, offer.decline};
}

DroneManager& DroneBuilder::Wire(const DroneInputs& in) {
    const DroneScreens& screens = in.screens;
    auto* drone = screens.layer.AddComponent<DroneManager>();
    // The record goes in before the assignments below, so the scene's own objects are set last.
    if (in.record != nullptr) drone->ApplyRecord(*in.record);
    drone->diamondManager = &in.diamondCounter;
    drone->rootCanvas = &in.root;
    // The controller gets the pictures, not the carriers, in the same order of kind.
    for (const DroneFlight& flying : screens.drones) drone->drones.push_back(&flying.image);
    drone->rewardMoneyText = &screens.moneyText;
    drone->rewardDiamondText = &screens.diamondText;
    auto* stars = screens.stars.AddComponent<StarBurst>();
    stars->starObject = &screens.star;
    drone->starParticle = stars;
    drone->particleScript = &in.particles;
    drone->adsPanel = &screens.panel.object();
    drone->adsRewardText = &screens.adsReward;
    // This has to be the stack that was passed to Build, because the offer panel was made on it
    // and the offer's handlers close pop-ups there.
    drone->popUpManager = &in.stacks.global;
    drone->dronePopUp = &screens.panel;
    drone->footerTabPopUp = &in.stacks.footerTab;
    drone->globalPopUp = &in.stacks.global;
    drone->childPopUp = &in.stacks.child;
    drone->deviceStatus = &in.device;
    MobileAdsScript* primary = &in.mobileAds;
    VideoAdsManager* second = &in.videoAds;
    // Asked afresh at each call, as readiness changes during play. The second network is asked
    // first, and the primary only if the second has nothing ready.
    drone->isAnyAdsReady = [primary, second] { return second->isAnyAdsReady() || primary->isAnyAdsReady(); };
    // All drones share one handler that does not say which was tapped, so the controller must know
    // which is flying.
    for (const DroneFlight& flying : screens.drones) flying.tap.onClick.Connect([drone] { drone->OnClick_Drone(); });
    WireOffer(in, *drone);
    return *drone;
}

} // namespace lumo
