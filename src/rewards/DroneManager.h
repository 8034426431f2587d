#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Reaction.h"
#include "presentation/BackKeyTargets.h"

#include <array>
#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace lumo {

class CurrencyDisplay;
class DeviceStatus;
class DiamondManager;
class Graphic;
class Label;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class RewardedAdRequest;
class SceneObject;
class StarBurst;
struct DroneRecord;

// The drone that crosses the tower screen every half minute with a bonus for a tap: a slice of
// the tower's profit, two diamonds, or the offer of five times the slice for an advertisement.
// Flights come in a fixed cycle of three. One per play scene (Instance()), on the drone layer;
// the scene sets its objects and connects the offer panel's buttons.
class DroneManager : public Component, public DroneTarget {
public:
    // The drone kinds by their index in `drones`.
    static constexpr int32_t kMoneyDroneShort = 0;
    static constexpr int32_t kMoneyDroneLong = 1;
    static constexpr int32_t kDiamondDrone = 2;
    static constexpr int32_t kAdsDroneShort = 3;
    static constexpr int32_t kAdsDroneLong = 4;
    static constexpr int32_t kDroneKinds = 5;

    ~DroneManager() override;
    static DroneManager* Instance();

    void Start() override;
    // The launch schedule.
    void Update() override;
    void OnApplicationPause(bool paused) override;

    // Launches the next drone of the cycle (also a developer command).
    void FlyDrone();
    // The flying drone's image was tapped.
    void OnClick_Drone();
    void ShowMoneyReward(double amount) override;
    void ShowDiamondReward(int32_t count);
    // The offer was declined: the plain reward.
    void ClaimDefaultReward();
    // Pays the advertisement reward after a short delay.
    void ClaimAdsReward();
    // The offer's watch button: asks AdsLoader for an advertisement through `adRequest`.
    void WatchAd();
    // Connects a request's reward and close to GetRewardFromAd and CloseAd and keeps it as adRequest.
    void BindAdRequest(RewardedAdRequest& request);
    // Outcomes of the advertisement.
    void GetRewardFromAd();
    void CloseAd();
    // The second network's finished view: a reward followed at once by the close.
    void GetRewardFromVideoNetworkAd();

    // Takes the authored values of records/rewards.json.
    void ApplyRecord(const DroneRecord& record);

    // What the back key asks (DroneTarget).
    bool IsAdsPanelShown() const override;
    double droneMoneyReward() const override { return droneMoneyRewardValue; }

    // The plain money reward of drone `index`: the tower's profit over its stretch of seconds.
    double MoneyRewardOf(int32_t index) const;
    // Where a flight starts and ends on a canvas `canvasWidth` wide, and how long it lasts.
    static float FlightDuration(float canvasWidth);
    static float EdgeOffset(float canvasWidth);
    SceneObject* Carrier(int32_t index) const;

    // The draws of drone, side and height repeat for one seed (tests).
    void SetRandomSeed(uint32_t seed) { random.seed(seed); }

    DiamondManager* diamondManager = nullptr; // refreshed after diamonds are credited
    SceneObject* rootCanvas = nullptr;        // the screen canvas; its width sets the flight
    std::vector<SceneObject*> drones;         // drone images by kind, each the child of the carrier that flies
    float screenWidth = 0.0f;
    float startX = 0.0f;
    float finishX = 0.0f;
    float posY = 0.0f;
    float duration = 0.0f;                    // seconds of the current flight
    int32_t selectedDrone = 0;                // the drone flying now (or last flown)
    int32_t stage = 0;                        // place in the cycle of three flights
    CurrencyDisplay* rewardMoneyText = nullptr; // floating text with the money won
    Label* rewardDiamondText = nullptr;       // floating text with the diamonds won
    StarBurst* starParticle = nullptr;        // the burst where the drone was tapped
    ParticleScript* particleScript = nullptr; // coins from the drone to the money counter
    SceneObject* adsPanel = nullptr;          // the advertisement offer panel
    CurrencyDisplay* adsRewardText = nullptr; // the advertisement amount on the offer panel
    bool isPause = false;                     // the application is in the background
    float elapsedTime = 0.0f;                 // seconds since the last flight (reset by a renovation)
    double droneMoneyRewardAds = 0.0;         // the advertisement reward; 0 until the first advertisement drone
    Reaction<> OnRewardClaimed;               // the advertisement closed after paying its reward
    Reaction<> OnNotFinishWatchAd;            // the advertisement closed without its reward
    bool watchedAd = false;                   // the advertisement's reward arrived
    PopUpManager* popUpManager = nullptr;     // where the offer panel is shown
    PopUpItem* dronePopUp = nullptr;          // the offer panel's item

    // While any of these stacks shows something the drone waits.
    PopUpManager* footerTabPopUp = nullptr;
    PopUpManager* globalPopUp = nullptr;
    PopUpManager* childPopUp = nullptr;
    WelcomeBackHooks* welcomeBackUI = nullptr; // its panel stops the clock; null: not in the scene
    RewardedAdRequest* adRequest = nullptr;    // the offer's own request to AdsLoader
    DeviceStatus* deviceStatus = nullptr;      // network reachability; null: offline
    // Whether any advertisement network has a view ready; set by the scene from the adapters.
    std::function<bool()> isAnyAdsReady;

    // Authored values (records/rewards.json), with the shipped defaults.
    float launchInterval = 30.0f;                 // seconds between two flights
    std::array<int32_t, 2> profitSeconds{30, 60}; // profit stretch of the short and the long drone
    int32_t diamondReward = 2;                    // diamonds the diamond drone pays
    double adsRewardFactor = 5.0;                 // the advertisement reward over the plain one
    int32_t tutorialStepAllowingDrones = 28;      // the tutorial keeps the sky clear before this step

private:
    std::mt19937 random{std::random_device{}()};
    double droneMoneyRewardValue = 0.0; // the plain reward of the last money or advertisement drone
    bool collecting = false;            // the flying drone was tapped and is fading out

    bool TutorialHoldsDrones() const;
    bool PopUpsShown() const;
    bool CanLaunch();
    int32_t NextDrone();
    void StartFlight(SceneObject& carrier);
    void ShowAdsOffer();
    bool CanShowAd() const;
    void EndFlight(SceneObject& carrier);
    void CreditMoney(double amount);
    void FloatRewardText(SceneObject& text, std::vector<Graphic*> labels, bool hideOnFade);
    Routine ClaimAdsRewardRoutine();
    Vector3 CarrierPosition() const;
    Vector3 CarrierLocalPosition() const;
    float Uniform(float low, float high);
};

} // namespace lumo
