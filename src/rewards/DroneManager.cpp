/*
 * Runs a timed bonus flight that pays when tapped. Update counts seconds until a launch is
 * allowed, FlyDrone picks the next kind and moves its carrier with two tweens, and a tap pays
 * money or diamonds or opens an advertisement offer. The amounts of an offer stay in members, so
 * the panel's buttons and the advertisement callbacks that come later pay what the tap worked out.
 * selectedDrone ties these steps together, since it also decides where the reward text and the
 * coins start. BindAdRequest has to run before WatchAd can load anything.
 */
#include "rewards/DroneManager.h"

#include "economy/Currency.h"
#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/services/DeviceStatus.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiTweens.h"
#include "presentation/ParticleScript.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "presentation/StarBurst.h"
#include "presentation/TutorialHooks.h"
#include "rewards/DiamondManager.h"
#include "rewards/DroneRecord.h"
#include "services/AdsLoader.h"
#include "services/RewardedAdRequest.h"

#include <sstream>

namespace lumo {
namespace {

DroneManager* gInstance = nullptr;

constexpr float kDesignWidth = 720.0f;      // the canvas width the flight time was tuned on
constexpr float kSecondsPerDesignWidth = 6.0f;
constexpr float kEdgeMargin = 72.0f;        // half a drone: starts and ends just off screen
constexpr float kLowestFlight = -200.0f;    // flight heights, clear of the header and the footer
constexpr float kHighestFlight = 350.0f;
constexpr float kBobHeight = 65.0f;
constexpr float kBobSeconds = 1.25f;
constexpr float kTapGrowScale = 1.25f;
constexpr float kTapFadeSeconds = 0.2f;
constexpr float kPopSeconds = 0.5f;         // a reward text grows in...
constexpr float kRiseDelay = 0.5f;          // ...then floats up...
constexpr float kRiseHeight = 100.0f;
constexpr float kRiseSeconds = 0.5f;
constexpr float kFadeDelay = 0.9f;          // ...and fades at the end of the rise
constexpr float kFadeSeconds = 0.1f;
constexpr float kDiamondSoundSeconds = 1.0f;
constexpr float kAdsRewardDelay = 0.1f;     // lets the offer panel close before the coins fly
constexpr float kShowerSecondsPerKind = 0.5f;

// Default stream formatting keeps six significant digits, so 1234567 reads 1.23457e+06. That is
// enough for the log lines it serves, but not for an amount the player sees.
std::string Number(double value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

} // namespace

DroneManager::~DroneManager() {
    // An older manager destroyed after a newer one has started must not clear the newer one's
    // registration.
    if (gInstance == this) gInstance = nullptr;
}

DroneManager* DroneManager::Instance() { return gInstance; }

void DroneManager::Start() { gInstance = this; }

// The interval is compared afresh at every launch check, so a new value applies at once to the
// seconds already counted.
void DroneManager::ApplyRecord(const DroneRecord& record) {
    launchInterval = record.intervalSeconds;
    profitSeconds = record.profitSeconds;
    diamondReward = record.diamondReward;
    adsRewardFactor = record.adRewardFactor;
}

// A canvas 1080 wide gives 1080 / 720 * 6 = 9 s. The two edge margins are not counted in, so speed
// varies a little with width: 864 units in 6 s at 720, 1224 units in 9 s at 1080.
float DroneManager::FlightDuration(float canvasWidth) { return canvasWidth / kDesignWidth * kSecondsPerDesignWidth; }

// Distance from the canvas centre, half the width plus the margin: 720 gives 432, so a flight
// there runs between -432 and 432.
float DroneManager::EdgeOffset(float canvasWidth) { return canvasWidth - 0.5f * canvasWidth + kEdgeMargin; }

// Returns null for an index out of range or an empty slot, and callers test for it. Otherwise it
// is the image's parent: the parent crosses the screen while the image inside it grows and fades
// on a tap.
SceneObject* DroneManager::Carrier(int32_t index) const {
    if (index < 0 || static_cast<size_t>(index) >= drones.size() || drones[static_cast<size_t>(index)] == nullptr) {
        return nullptr;
    }
    return drones[static_cast<size_t>(index)]->parent();
}

// --- The launch schedule ---------------------------------------------------------------------

void DroneManager::Update() {
    // Leaving here also holds the clock, so time spent under the tutorial's hold does not count
    // towards the first launch.
    if (TutorialHoldsDrones()) return;
    const bool welcomeShown = welcomeBackUI != nullptr && welcomeBackUI->IsWelcomeBackUIShown();
    // Pop-ups do not stop the clock, they just block the launch in CanLaunch. A drone that falls
    // due behind an open pop-up therefore flies as soon as the stacks are empty.
    if (!welcomeShown && !isPause) elapsedTime += time().deltaTime;
    if (CanLaunch()) {
        // The interval runs from take-off to take-off: with 30 s and a 6 s flight, the sky is
        // empty for 24 s.
        elapsedTime = 0.0f;
        FlyDrone();
    }
}

void DroneManager::OnApplicationPause(bool paused) {
    isPause = paused;
    Log::Info(std::string("Drone Pause = ") + (paused ? "True" : "False"));
}

bool DroneManager::TutorialHoldsDrones() const {
    const TutorialHooks* tutorial = TutorialHooks::Instance();
    return tutorial != nullptr && tutorial->isTutorial() && tutorial->tutorialState() < tutorialStepAllowingDrones;
}

bool DroneManager::PopUpsShown() const {
    for (const PopUpManager* stack : {footerTabPopUp, globalPopUp, childPopUp}) {
        // A stack the scene did not set counts as empty.
        if (stack != nullptr && !stack->CurrentlyShownPopUps().empty()) return true;
    }
    return false;
}

bool DroneManager::CanLaunch() {
    // Tested first so that the tower's profit is not worked out on every frame, just once a launch
    // is due and no pop-up is in the way.
    if (PopUpsShown() || elapsedTime < launchInterval) return false;
    // Only a tower that earns by itself is worth a drone: some floor with a working host.
    DataManager* game = DataManager::Instance();
    return game != nullptr && game->GetTowerGeneratedCurrencyInSeconds(static_cast<int32_t>(launchInterval), true) > 0.0;
}

// --- Flights ---------------------------------------------------------------------------------

int32_t DroneManager::NextDrone() {
    // Adding 0 or 1 to the short kind's index picks the short or the long drone, so each long kind
    // must directly follow its short one in the header's numbering. The cycle is money,
    // advertisement, diamond.
    std::uniform_int_distribution<int32_t> coin(0, 1);
    int32_t index = kDiamondDrone;
    if (stage == 0) {
        index = kMoneyDroneShort + coin(random);
        stage = 1;
    } else if (stage == 1) {
        index = kAdsDroneShort + coin(random);
        stage = 2;
    } else {
        stage = 0;
    }
    return index;
}

void DroneManager::FlyDrone() {
    selectedDrone = NextDrone();
    // NextDrone has already moved the stage on, so a money flight logs Stage-1, an advertisement
    // flight Stage-2 and a diamond flight Stage-0.
    Log::Info("Stage-" + std::to_string(stage) + " Fly Drone " + std::to_string(selectedDrone));
    SceneObject* carrier = Carrier(selectedDrone);
    // A kind without a carrier loses its turn: the cycle has advanced, and the next try comes
    // after another full interval.
    if (carrier == nullptr) return;
    const float width = rootCanvas != nullptr ? rootCanvas->RectSize().x : kDesignWidth;
    duration = FlightDuration(width);
    screenWidth = width;
    const float edge = EdgeOffset(width);
    std::uniform_int_distribution<int32_t> side(0, 1);
    const bool leftToRight = side(random) == 1;
    startX = leftToRight ? -edge : edge;
    finishX = leftToRight ? edge : -edge;
    carrier->SetActive(true);
    posY = Uniform(kLowestFlight, kHighestFlight);
    // Placed before the tweens are made, because the crossing starts from this x and the bobbing
    // is relative to this height.
    carrier->SetLocalPosition({startX, posY, 0.0f});
    // Makes the new flight tappable again after a tap on an earlier one.
    collecting = false;
    StartFlight(*carrier);
}

void DroneManager::StartFlight(SceneObject& carrier) {
    Engine* runtime = engine();
    if (runtime == nullptr) return;
    SceneObject* const c = &carrier;
    const auto localX = [c] { return c->localPosition().x; };
    const auto setLocalX = [c](float x) {
        Vector3 p = c->localPosition();
        p.x = x;
        c->SetLocalPosition(p);
    };
    // Crosses at constant speed and puts the carrier away on arrival, which is how an untapped
    // drone leaves.
    runtime->tweens()
        .To(localX, setLocalX, finishX, duration)
        .SetEase(Ease::Linear)
        .SetTarget(c)
        .OnComplete([this, c] { EndFlight(*c); });
    // Bobbing writes only the height, so it never fights the crossing above.
    const auto localY = [c] { return c->localPosition().y; };
    const auto setLocalY = [c](float y) {
        Vector3 p = c->localPosition();
        p.y = y;
        c->SetLocalPosition(p);
    };
    // Loops without end, 1.25 s up by 65 units and 1.25 s back, so a 6 s crossing sees nearly five
    // strokes. The highest start of 350 peaks at 415.
    runtime->tweens()
        .To(localY, setLocalY, kBobHeight, kBobSeconds)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetTarget(c);
}

void DroneManager::EndFlight(SceneObject& carrier) {
    // The bobbing never completes by itself, so the end of the crossing has to kill it.
    SceneTweens::Kill(carrier);
    carrier.SetActive(false);
}

// --- The tap ---------------------------------------------------------------------------------

void DroneManager::OnClick_Drone() {
    SceneObject* carrier = Carrier(selectedDrone);
    // One tap per flight: the drone keeps flying while it fades and must not pay twice.
    if (carrier == nullptr || !carrier->activeSelf() || collecting) return;
    collecting = true;
    SceneObject* const image = drones[static_cast<size_t>(selectedDrone)];
    SceneTweens::Scale(*image, kTapGrowScale, kTapFadeSeconds).SetUpdate(true);
    if (Image* picture = image->GetComponent<Image>()) {
        // The carrier is hidden before scale and alpha are put back, so the restored image does
        // not flash up. They must be put back because the same image flies again in a later cycle.
        UiTweens::Fade(*picture, 0.0f, kTapFadeSeconds).SetUpdate(true).OnComplete([this, carrier, image, picture] {
            carrier->SetActive(false);
            image->SetLocalScale({1.0f, 1.0f, 1.0f});
            picture->SetAlpha(1.0f);
            SceneTweens::Kill(*carrier);
        });
    } else {
        // With no picture to fade, the flight ends at once. The carrier keeps its position while
        // inactive, so the burst and the reward text below still start from where it was tapped.
        EndFlight(*carrier);
    }
    if (starParticle != nullptr) {
        starParticle->object().SetPosition(carrier->position());
        starParticle->Play();
    }
    if (selectedDrone == kDiamondDrone) {
        ShowDiamondReward(diamondReward);
    } else if (selectedDrone == kAdsDroneShort || selectedDrone == kAdsDroneLong) {
        ShowAdsOffer();
    } else {
        droneMoneyRewardValue = MoneyRewardOf(selectedDrone);
        ShowMoneyReward(droneMoneyRewardValue);
    }
}

double DroneManager::MoneyRewardOf(int32_t index) const {
    DataManager* game = DataManager::Instance();
    if (game == nullptr) return 0.0;
    // The long kinds take the second stretch and the others the first: with the defaults, 60 s
    // against 30 s of profit.
    const bool longStretch = index == kMoneyDroneLong || index == kAdsDroneLong;
    return game->GetTowerGeneratedCurrencyInSeconds(profitSeconds[longStretch ? 1 : 0], false);
}

void DroneManager::ShowAdsOffer() {
    // Both amounts are fixed at the tap and kept for the panel's buttons. A plain reward of 100
    // with a factor of 5 offers 500.
    droneMoneyRewardValue = MoneyRewardOf(selectedDrone);
    droneMoneyRewardAds = adsRewardFactor * droneMoneyRewardValue;
    if (adsRewardText != nullptr) adsRewardText->SetDisplay(droneMoneyRewardAds, false);
    const bool online = deviceStatus != nullptr && deviceStatus->HasInternetRoute();
    Log::Info(std::string("network ") + (online ? "Reachable" : "NotReachable"));
    // When the offer cannot be made, the plain reward is paid straight away, so the tap is not
    // wasted.
    if (CanShowAd() && popUpManager != nullptr && dronePopUp != nullptr) {
        popUpManager->ShowPopUpFromBottom(dronePopUp);
    } else {
        ShowMoneyReward(droneMoneyRewardValue);
    }
}

bool DroneManager::CanShowAd() const {
    const bool online = deviceStatus != nullptr && deviceStatus->HasInternetRoute();
    // Calling an empty std::function throws, so it is tested before it is called.
    return online && isAnyAdsReady && isAnyAdsReady();
}

bool DroneManager::IsAdsPanelShown() const { return adsPanel != nullptr && adsPanel->activeInHierarchy(); }

// --- The offer -------------------------------------------------------------------------------

void DroneManager::ClaimDefaultReward() { ShowMoneyReward(droneMoneyRewardValue); }

void DroneManager::WatchAd() {
    // Cleared before each request, or the reward of an earlier advertisement would make a later
    // one that was broken off count as finished.
    watchedAd = false;
    if (AdsLoader* loader = AdsLoader::Instance(); loader != nullptr && adRequest != nullptr) {
        loader->LoadRewardedVideo(adRequest);
    }
}

void DroneManager::BindAdRequest(RewardedAdRequest& request) {
    adRequest = &request;
    // The handlers capture this manager, so the request must not fire them once it is gone.
    request.onRewardedObtained.Connect([this] { GetRewardFromAd(); });
    request.onAdClose.Connect([this] { CloseAd(); });
}

void DroneManager::GetRewardFromAd() {
    Log::Info("Drone ads Get Reward");
    // Just notes the reward. What follows is decided in CloseAd, so this has to arrive before the
    // close.
    watchedAd = true;
}

void DroneManager::CloseAd() {
    // No money is credited here: listeners of the two reactions carry on from this point. The flag
    // stays set until WatchAd or the claim routine clears it.
    if (watchedAd) {
        Log::Info("Drone ads finished");
        OnRewardClaimed.Invoke();
    } else {
        Log::Info("Drone ads not finished");
        OnNotFinishWatchAd.Invoke();
    }
}

void DroneManager::GetRewardFromVideoNetworkAd() {
    // The order matters: closing first would report the advertisement as not finished.
    GetRewardFromAd();
    CloseAd();
}

void DroneManager::ClaimAdsReward() { StartRoutine(ClaimAdsRewardRoutine()); }

Routine DroneManager::ClaimAdsRewardRoutine() {
    watchedAd = false;
    Log::Info("Claim Drone Ads Reward");
    // The amount is read from its member after this wait, not captured when the button was
    // pressed.
    co_await WaitSeconds(kAdsRewardDelay);
    // The advertisement reward replaces the plain one rather than adding to it.
    ShowMoneyReward(droneMoneyRewardAds);
}

// --- Rewards ---------------------------------------------------------------------------------

void DroneManager::ShowMoneyReward(double amount) {
    Log::Info("Show Money Reward = " + Number(amount) + " drone ads reward = " + Number(droneMoneyRewardAds));
    if (rewardMoneyText != nullptr) {
        rewardMoneyText->SetDisplay(amount, false);
        std::vector<Graphic*> faded;
        // The plate under the amount, when the scene gave it one, fades with it.
        if (Image* plate = rewardMoneyText->object().GetComponent<Image>()) faded.push_back(plate);
        if (Label* main = rewardMoneyText->mainText) {
            // Has to follow SetDisplay, since the plus sign goes in front of the text that call
            // has just written.
            main->SetText("+" + main->text());
            faded.push_back(main);
        }
        if (rewardMoneyText->notationText != nullptr) faded.push_back(rewardMoneyText->notationText);
        FloatRewardText(rewardMoneyText->object(), faded, false);
    }
    if (particleScript != nullptr) {
        // The shower grows with the kind's index: 0.5 s and 1 s for the short and long money
        // drone, 2 s and 2.5 s for the advertisement drones, even when those pay just the plain
        // reward.
        const float length = static_cast<float>(selectedDrone + 1) * kShowerSecondsPerKind;
        particleScript->StartGenerateDroneParticle(CarrierLocalPosition(), length);
    }
    // Stands outside the checks above, so the money is credited even in a scene without the reward
    // text or the coin shower.
    CreditMoney(amount);
    Log::Info("End Show Money Reward = " + Number(amount) + " End drone ads reward = " + Number(droneMoneyRewardAds));
}

void DroneManager::CreditMoney(double amount) {
    DataManager* game = DataManager::Instance();
    Currency* money = game != nullptr ? game->localSave.primaryCurrency : nullptr;
    if (money == nullptr) return;
    // Once any advertisement drone was tapped this run, every drone credit goes through the
    // logged path, whatever the drone now.
    if (droneMoneyRewardAds > 0.0) {
        money->AddFromDroneAds(amount);
    } else {
        money->Add(amount);
    }
}

void DroneManager::ShowDiamondReward(int32_t count) {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayProfitSfx(kDiamondSoundSeconds);
    if (rewardDiamondText != nullptr) {
        rewardDiamondText->SetText("+" + std::to_string(count) + " <sprite name=\"diamond\">");
        rewardDiamondText->object().SetLocalScale({1.0f, 1.0f, 1.0f});
        FloatRewardText(rewardDiamondText->object(), {rewardDiamondText}, true);
    }
    // Credited before the counter is refreshed, because UpdateDisplay reads the number owned from
    // the save.
    if (DataManager* game = DataManager::Instance()) game->AddDiamonds(count);
    if (diamondManager != nullptr) diamondManager->UpdateDisplay();
}

void DroneManager::FloatRewardText(SceneObject& text, std::vector<Graphic*> labels, bool hideOnFade) {
    // The reward texts are reused. Tweens left from the previous reward would go on moving, fading
    // or hiding the new one, so they are stopped on the text and on each label first.
    SceneTweens::Kill(text);
    for (Graphic* label : labels) SceneTweens::Kill(label->object());
    text.SetPosition(CarrierPosition());
    // The previous fade left the labels at alpha 0.
    for (Graphic* label : labels) label->SetAlpha(1.0f);
    text.SetActive(true);
    Engine* runtime = engine();
    if (runtime == nullptr) return;
    SceneObject* const t = &text;
    runtime->tweens()
        .From([t] { return t->localScale(); }, [t](Vector3 s) { t->SetLocalScale(s); }, Vector3{}, kPopSeconds)
        .SetEase(Ease::OutBack)
        .SetUpdate(true)
        .SetTarget(t);
    // The rise starts when the pop-in ends and lasts from 0.5 s to 1.0 s. The fade fills its last
    // tenth, from 0.9 s to 1.0 s.
    TweenHandle rise = SceneTweens::MoveY(text, kRiseHeight, kRiseSeconds);
    rise.SetRelative().SetEase(Ease::Linear).SetDelay(kRiseDelay).SetUpdate(true);
    // Either the rise or the fade hides the text, as the caller chooses. Both finish 1.0 s after
    // the start, so the text is on screen equally long.
    if (!hideOnFade) rise.OnComplete([t] { t->SetActive(false); });
    for (Graphic* label : labels) {
        TweenHandle fade = UiTweens::Fade(*label, 0.0f, kFadeSeconds);
        fade.SetDelay(kFadeDelay).SetUpdate(true);
        if (hideOnFade) fade.OnComplete([t] { t->SetActive(false); });
    }
}

// World position, for placing the text and independent of its parent. The coin shower is given the
// local position instead. Both fall back to the origin when there is no carrier.
Vector3 DroneManager::CarrierPosition() const {
    const SceneObject* carrier = Carrier(selectedDrone);
    return carrier != nullptr ? carrier->position() : Vector3{};
}

Vector3 DroneManager::CarrierLocalPosition() const {
    const SceneObject* carrier = Carrier(selectedDrone);
    return carrier != nullptr ? carrier->localPosition() : Vector3{};
}

float DroneManager::Uniform(float low, float high) {
    // The low bound can be drawn, the high one is excluded. Kind, side and height share one
    // generator and are drawn in that order, with no kind draw for a diamond flight, so an added
    // or moved draw changes every later flight of a given seed.
    std::uniform_real_distribution<float> draw(low, high);
    return draw(random);
}

} // namespace lumo
