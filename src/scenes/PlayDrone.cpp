// The drones that fly across the tower (five kinds, each on a carrier that does the flying), the
// floating reward texts, and the advertisement offer panel of the advertisement drones.
#include "scenes/PlayScene.h"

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
#include "services/MobileAdsScript.h"
#include "services/RewardedAdRequest.h"
#include "services/VideoAdsManager.h"

namespace lumo {
namespace {

constexpr int kDroneKinds = 5;
constexpr Vector2 kDroneSize{160.0f, 100.0f};
constexpr Vector2 kDronePanelSize{560.0f, 640.0f};

// The rotors blur by squashing across and back, many times a second.
void SpinRotor(SceneObject& rotor) {
    auto* preset = rotor.AddComponent<AnimateUIManager>();
    AnimasiControl squash;
    squash.tipe = AnimateUITipe::scale;
    squash.animateValue = {0.35f, 1.0f, 1.0f};
    squash.duration = 0.06f;
    squash.ease = Ease::Linear;
    preset->animasiControls = {squash};
    preset->loop = true;
    preset->loopType = LoopType::Yoyo;
}

// Kinds 0 and 1 carry money, 2 a diamond crate, 3 and 4 money with the advertisement's x5 badge.
std::string DroneArt(int kind) { return kind == 2 ? "art/rewards/drone-diamond.svg" : "art/rewards/drone-money.svg"; }

} // namespace

// The drones fly over the tower band but under the header and the pop-up stacks.
void PlayScene::BuildDrones() {
    RewardParts& r = parts.rewards;
    r.droneLayer = MakeStretchedObject(*parts.root, "drones");
    r.droneLayer->SetSiblingIndex(parts.header->SiblingIndex());
    for (int kind = 0; kind < kDroneKinds; ++kind) {
        DroneParts drone;
        drone.carrier = MakeRectObject(*r.droneLayer, "drone-" + std::to_string(kind), {}, kDroneSize);
        drone.image = MakeRectObject(*drone.carrier, "image", {}, kDroneSize);
        drone.tap = AddButton(*drone.image, DroneArt(kind));
        for (const float x : {-52.0f, 52.0f}) {
            SceneObject* rotor = Picture(*drone.image, x < 0.0f ? "rotorLeft" : "rotorRight", {x, 44.0f},
                                         {60.0f, 14.0f}, "art/rewards/drone-rotor.svg");
            SpinRotor(*rotor);
        }
        if (kind >= 3) {
            Label* badge = Text(*drone.image, "badge", {44.0f, -30.0f}, {70.0f, 36.0f}, "x5", 28.0f, kGold);
            badge->shadowColor = kInk;
        }
        drone.carrier->SetActive(false);
        r.drones.push_back(drone);
    }
    // What a tap won floats up from the drone.
    SceneObject* money = MakeRectObject(*r.droneLayer, "rewardMoney", {}, {360.0f, 60.0f});
    r.droneMoneyText = Money(*money, 40.0f, kGold);
    money->SetActive(false);
    r.droneDiamondText = Text(*r.droneLayer, "rewardDiamond", {}, {240.0f, 60.0f}, "", 40.0f, kWarmWhite);
    r.droneDiamondText->SetSpriteFolder("art/ui/sprites");
    r.droneDiamondText->object().SetActive(false);
    r.droneStars = MakeRectObject(*r.droneLayer, "stars", {}, {10.0f, 10.0f});
    Picture(*r.droneStars, "star", {}, {36.0f, 36.0f}, "art/ui/sprites/rating_star.svg")->SetActive(false);
}

// The offer: five times the money for an advertisement, or the plain amount at once.
void PlayScene::BuildDronePanel() {
    RewardParts& r = parts.rewards;
    r.dronePanel = BuildPanel(*parts.globalPopUp, "dronePanel", kDronePanelSize, "HADIAH DRONE!");
    SceneObject& panel = r.dronePanel->object();
    Picture(panel, "picture", {0.0f, 165.0f}, {192.0f, 120.0f}, "art/rewards/drone-money.svg");
    Label* offer = Text(panel, "offer", {0.0f, 60.0f}, {470.0f, 80.0f},
                        "Tonton iklan dan dapatkan hadiah 5x lipat:", 28.0f, kPlum, false);
    offer->SetWordWrap(true);
    offer->shadowColor.reset();
    SceneObject* amount = MakeRectObject(panel, "amount", {0.0f, -15.0f}, {460.0f, 64.0f});
    r.droneAdsReward = Money(*amount, 48.0f, kGold);
    r.droneWatch = MakeButton(panel, "watch", {0.0f, -120.0f}, {300.0f, 110.0f}, "art/ui/button-ad.svg");
    Text(r.droneWatch->object(), "label", {32.0f, 4.0f}, {220.0f, 60.0f}, "TONTON", 34.0f, kWarmWhite);
    r.droneDecline = MakeButton(panel, "decline", {0.0f, -240.0f}, {260.0f, 76.0f}, "art/ui/button-grey.svg",
                                "AMBIL SAJA", 28.0f);
}

// The drone's controller on its layer (always shown: the schedule runs under every screen but
// the welcome back), its flights, rewards and the offer panel's buttons.
void PlayScene::WireDrone() {
    RewardParts& r = parts.rewards;
    auto* drone = r.droneLayer->AddComponent<DroneManager>();
    r.drone = drone;
    if (droneRecord) drone->ApplyRecord(*droneRecord);
    drone->diamondManager = r.diamondCounter;
    drone->rootCanvas = parts.root;
    for (const DroneParts& flying : r.drones) drone->drones.push_back(flying.image);
    drone->rewardMoneyText = r.droneMoneyText;
    drone->rewardDiamondText = r.droneDiamondText;
    auto* stars = r.droneStars->AddComponent<StarBurst>();
    stars->starObject = r.droneStars->FindChild("star");
    drone->starParticle = stars;
    drone->particleScript = r.particles;
    drone->adsPanel = &r.dronePanel->object();
    drone->adsRewardText = r.droneAdsReward;
    drone->popUpManager = parts.globalPopUp;
    drone->dronePopUp = r.dronePanel;
    drone->footerTabPopUp = parts.footerTabPopUp;
    drone->globalPopUp = parts.globalPopUp;
    drone->childPopUp = parts.childPopUp;
    drone->deviceStatus = services.device;
    MobileAdsScript* primary = r.mobileAds;
    VideoAdsManager* second = r.videoAds;
    drone->isAnyAdsReady = [primary, second] { return second->isAnyAdsReady() || primary->isAnyAdsReady(); };
    for (const DroneParts& flying : r.drones) flying.tap->onClick.Connect([drone] { drone->OnClick_Drone(); });

    auto* request = r.dronePanel->object().AddComponent<RewardedAdRequest>();
    drone->BindAdRequest(*request);
    request->onAdNotReady.Connect(ShowNotice(r.adNotReady));
    PopUpManager* global = parts.globalPopUp;
    drone->OnRewardClaimed.Connect([global, drone] {
        global->CloseLastPopUpToBottom();
        drone->ClaimAdsReward();
    });
    drone->OnNotFinishWatchAd.Connect(ShowNotice(r.adNotFinished));
    r.droneWatch->onClick.Connect([drone] { drone->WatchAd(); });
    r.droneDecline->onClick.Connect([global, drone] {
        global->CloseLastPopUpToBottom();
        drone->ClaimDefaultReward();
    });
}

} // namespace lumo
