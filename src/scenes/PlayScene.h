#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Engine.h"
#include "rewards/DroneRecord.h"
#include "rewards/RewardRecords.h"
#include "rewards/WheelRecord.h"
#include "services/GameSettings.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumo {

class AnalyticsService;
class AudioDevice;
class Button;
class Clock;
class CurrencyDisplay;
class DataManagerComponent;
class DeviceStatus;
class DiamondManager;
class DroneManager;
class FreeMultiplierManager;
class GameEvent;
class MobileAdsScript;
class MultiplierShopItem;
class ProfitShopItem;
class RewardedAdRequest;
class ParticleScript;
class SpinnerManager;
class SpinnerTarget;
class VideoAdsManager;
class WelcomeBackUIManager;
class FigureAnimationController;
class FloorManager;
class GlobalHostManager;
class HireButtonFaces;
class HireGlobalHostButton;
class Image;
class Label;
class PopUpItem;
class PopUpManager;
class PreferenceStore;
class PrestigeAnimation;
class PrestigeDebug;
class PrestigeManager;
class PrestigeMarker;
class SpecialTutorialStandIn;
class PrimaryAdNetwork;
class SceneObject;
class SecondAdNetwork;
class ScrollView;
class SkeletonData;
class LocalNotificationService;
class TowerManager;
class UrlOpener;
struct Padding;

// What the program hands the play scene: the player's store, the wall clock, the sound output,
// where data/ is, and the outside services. Everything referenced must outlive the scene.
struct PlayServices {
    PreferenceStore& store;
    const Clock& clock;
    AudioDevice* audio = nullptr;          // null: the scene plays silently on a device of its own
    std::filesystem::path dataFolder;      // data/: records, tables, art, skeletons
    UrlOpener& urlOpener;                  // the review prompt's store page
    AnalyticsService* analytics = nullptr; // null: no analytics events are sent
    GameSettings settings;                 // the store link and the advertising settings
    // The ad networks the adapters call; null: the scene serves both from the built-in test ad
    // network, set up by settings.ads.
    PrimaryAdNetwork* primaryAds = nullptr;
    SecondAdNetwork* secondAds = nullptr;
    DeviceStatus* device = nullptr;        // network reachability; null: the desktop's own answers
    // Where the game's local notifications go; null: none are scheduled.
    LocalNotificationService* notifications = nullptr;
};

// The authored play scene (root "play"): the header with the money, the buy amount and the
// settings, the scrolling tower of ten studio floors between the roof and the lobby, the footer
// and the pop-up stacks; it gives every component its authored fields and makes every binding a
// tap needs. Built in steps so the loading scene can show progress. The program owns the recipe
// (or hands it to the engine's background loader); the engine owns the scene it builds.
class PlayScene : public SceneRecipe {
public:
    explicit PlayScene(PlayServices services);

    std::string RootName() const override { return "play"; }
    int StepCount() const override;
    void BuildStep(Scene& scene, int step) override;

    // Empty unless the records or tables in the data folder could not be read; the scene then
    // shows that line instead of the tower.
    const std::string& loadError() const { return problem; }

    static constexpr int kFloorCount = 10;
    static constexpr float kFloorHeight = 200.0f;
    static constexpr float kRoofHeight = 260.0f;
    static constexpr float kLobbyHeight = 220.0f;
    static constexpr float kUndergroundHeight = 150.0f;
    static constexpr float kHeaderHeight = 150.0f;
    static constexpr float kFooterHeight = 150.0f;

    // The palette the scene's texts use.
    static constexpr Color kGold{0.996f, 0.847f, 0.271f, 1.0f};      // #FED845
    static constexpr Color kWarmWhite{1.0f, 0.992f, 0.98f, 1.0f};    // #FFFDFA
    static constexpr Color kInk{0.149f, 0.157f, 0.145f, 1.0f};       // #262825
    static constexpr Color kPlum{0.314f, 0.267f, 0.353f, 1.0f};      // #50445A
    static constexpr Color kCoral{1.0f, 0.424f, 0.392f, 1.0f};       // #FF6C64
    static constexpr Color kGreen{0.008f, 0.784f, 0.008f, 1.0f};     // #02C802
    static constexpr Color kTextShadow{0.0f, 0.0f, 0.0f, 0.6f};
    static constexpr Color kDim{0.0f, 0.0f, 0.0f, 0.6f};
    // Milestone tiers 1..8.
    static const std::array<Color, 8> kTierColors;

private:
    // The two faces of a hire button (a floor's or the roof's), under `parent`'s child "hire".
    struct HireFaces {
        SceneObject* object = nullptr;
        Button* level = nullptr;
        Image* levelImage = nullptr;
        Image* levelIcon = nullptr;
        Label* levelText = nullptr;
        Button* upgrade = nullptr;
        Image* upgradeImage = nullptr;
        Image* upgradeIcon = nullptr;
        CurrencyDisplay* price = nullptr;
    };

    // A button with the text on it that the code rewrites.
    struct CaptionButton {
        Button* button = nullptr;
        Label* caption = nullptr;
    };

    // The shop's offers as the scene lays them out; the records say what each one sells.
    struct ShopOfferParts {
        SceneObject* card = nullptr;
        Label* header = nullptr;
        Label* price = nullptr;            // the price on the buy button
        Button* buy = nullptr;
        Image* picture = nullptr;
        CurrencyDisplay* amount = nullptr; // profit offers only
    };

    // One slice of the lucky wheel: its picture and its prize text, turning with the wheel.
    struct SliceParts {
        SceneObject* slice = nullptr;
        Image* icon = nullptr;
        Label* value = nullptr;
    };

    // One drone: the carrier that flies and the picture on it that takes the tap.
    struct DroneParts {
        SceneObject* carrier = nullptr;
        SceneObject* image = nullptr;
        Button* tap = nullptr;
    };

    // The objects of the rewards: the header's buttons, the shop, the boost, the wheel, the drone,
    // the welcome-back panels, the notices and the coin showers.
    struct RewardParts {
        // Header
        Button* boostButton = nullptr;
        Label* boostOverlay = nullptr;   // the boost's time left over its button
        Button* wheelButton = nullptr;
        Label* wheelOverlay = nullptr;   // the wheel's rest time over its button
        Button* shopButton = nullptr;
        // Shop (footer-tab stack)
        PopUpItem* shopPanel = nullptr;
        Button* shopClose = nullptr;
        SceneObject* diamondRow = nullptr; // the layout around the shop's diamond counter
        Label* shopDiamonds = nullptr;
        Label* totalMultiplier = nullptr;
        CurrencyDisplay* boughtProfit = nullptr; // the last profit bought, on the thank-you notice
        std::vector<ShopOfferParts> profitOffers;
        std::vector<ShopOfferParts> multiplierOffers;
        // Boost (global stack)
        PopUpItem* boostPanel = nullptr;
        Button* boostClose = nullptr;
        Image* boostIcon = nullptr;
        Label* boostBody = nullptr;
        SceneObject* boostTimerBar = nullptr;
        Image* boostTimerFill = nullptr;
        Label* boostTimerText = nullptr;
        Label* boostInfo = nullptr;  // how long one advertisement runs the boost
        CaptionButton boostWatch;
        // Wheel (global stack) and its prize panel (child stack)
        PopUpItem* wheelPanel = nullptr;
        Button* wheelClose = nullptr;
        Label* wheelLabel = nullptr;
        SceneObject* rewardWheel = nullptr;
        SceneObject* rewardPinWheel = nullptr;
        SceneObject* pointer = nullptr;   // the pointer's tip, where pins click
        std::vector<SliceParts> slices;
        std::vector<SceneObject*> pins;
        CaptionButton wheelWatch;         // earns a spin through an advertisement
        CaptionButton spin;
        SceneObject* wheelTimer = nullptr;
        Label* wheelTimerText = nullptr;
        SceneObject* prizePanel = nullptr; // over the wheel, inside its panel
        Image* prizeImage = nullptr;
        Label* prizeDescription = nullptr;
        Label* prizeValue = nullptr;
        Label* prizeType = nullptr;
        CurrencyDisplay* prizeMoney = nullptr;
        Button* prizeClaim = nullptr;
        // Drone: the flights over the tower and the offer panel (global stack)
        SceneObject* droneLayer = nullptr;
        std::vector<DroneParts> drones;   // by kind: 0, 1 money, 2 diamond, 3, 4 advertisement
        CurrencyDisplay* droneMoneyText = nullptr;
        Label* droneDiamondText = nullptr;
        SceneObject* droneStars = nullptr;
        PopUpItem* dronePanel = nullptr;
        CurrencyDisplay* droneAdsReward = nullptr;
        Button* droneWatch = nullptr;
        Button* droneDecline = nullptr;
        // Welcome back: its own stack, over the others
        PopUpManager* welcomePopUp = nullptr;
        PopUpItem* welcomePanel = nullptr;
        Label* welcomeTime = nullptr;
        CurrencyDisplay* welcomeMoney = nullptr;
        CurrencyDisplay* welcomeMoneyX2 = nullptr;
        CurrencyDisplay* welcomeMoneyX5 = nullptr;
        Label* welcomeX2Price = nullptr;
        Button* welcomeX2 = nullptr;
        Button* welcomeX5 = nullptr;
        Button* welcomeClaim = nullptr;
        PopUpItem* multiplyPanel = nullptr;
        CurrencyDisplay* multiplyResult = nullptr;
        Button* multiplyClaim = nullptr;
        // Notices (child stack)
        PopUpItem* diamondsShort = nullptr;
        PopUpItem* adNotFinished = nullptr;
        PopUpItem* adNotReady = nullptr;
        PopUpItem* profitBought = nullptr;
        // Coin showers, over everything but the advertisement
        SceneObject* particleLayer = nullptr;
        SceneObject* fountainAt = nullptr;
        SceneObject* coinTemplate = nullptr;
        SceneObject* banknoteTemplate = nullptr;
        SceneObject* coinParent = nullptr;   // the coins in flight
        // The components, once wired, for the others that refer to them.
        GameEvent* resumeEvent = nullptr;
        GameEvent* diamondsShortEvent = nullptr;
        ParticleScript* particles = nullptr;
        DiamondManager* diamondCounter = nullptr; // the header's
        FreeMultiplierManager* boost = nullptr;
        WelcomeBackUIManager* welcome = nullptr;
        SpinnerManager* spinner = nullptr;
        SpinnerTarget* wheelBackKey = nullptr;   // the wheel as the back key sees it
        DroneManager* drone = nullptr;
        MobileAdsScript* mobileAds = nullptr;
        VideoAdsManager* videoAds = nullptr;
    };

    // The objects of the renovation: the footer's tab, the renovation screen and its confirmation,
    // the stars-received panel, the renovation scene and the play screen's star read-out.
    struct RenovationParts {
        // Footer and header
        Button* footerButton = nullptr;
        Label* ratingReadOut = nullptr;      // play/header/rating: PrestigeDebug's stars
        // The screen (footer-tab stack)
        PopUpItem* screen = nullptr;
        Button* close = nullptr;
        Label* currentRating = nullptr;
        Label* upcomingRating = nullptr;
        ScrollView* track = nullptr;         // markers go into its content
        Image* bar = nullptr;                // under the markers' dots, sized by the screen
        Image* currentBar = nullptr;         // fill: stars held
        Image* upcomingBar = nullptr;        // fill: stars after renovating
        Button* renovate = nullptr;
        // Stars for diamonds without renovating, and the run summary
        Button* buyRating = nullptr;         // unavailable while renovating now brings under one star
        Label* buyRatingPrice = nullptr;     // the diamond price
        Label* buyRatingStars = nullptr;     // the stars it would bring now
        Label* summary = nullptr;            // PrestigeDebug's run summary
        // The confirmation inside the screen
        SceneObject* confirmPanel = nullptr;
        Label* profitSpeed = nullptr;
        Label* confirmUpcoming = nullptr;
        Button* confirm = nullptr;           // the plain renovation
        Button* watchAd = nullptr;           // the renovation after an advertisement
        Button* cancel = nullptr;
        // Child-stack panels
        PopUpItem* lowGainWarning = nullptr; // stands in for the guide's warning
        Button* lowGainOk = nullptr;
        PopUpItem* ratingReceived = nullptr;
        Label* starsReceived = nullptr;
        Button* receivedOk = nullptr;
        PopUpItem* ratingBought = nullptr;   // the stars bought with diamonds
        Label* ratingEarned = nullptr;       // PrestigeDebug's stars granted for diamonds
        // The renovation scene's layer, over the stacks
        SceneObject* layer = nullptr;
        Image* overlay = nullptr;
        ScrollView* view = nullptr;          // the tower under renovation
        SceneObject* redCrew = nullptr;
        SceneObject* whiteCrew = nullptr;
        Label* lobbyVersion = nullptr;       // play/tower/lobby/version: the skin's name
        // The components, once wired.
        PrestigeManager* manager = nullptr;
        PrestigeDebug* debug = nullptr;
        PrestigeAnimation* animation = nullptr;
        SpecialTutorialStandIn* standIn = nullptr;
        // The authored bonus factors of the two confirmations.
        float plainBonusMultiplier = 0.0f;
        float adBonusMultiplier = 1.0f;
        int diamondRatingCost = 400;         // the diamond price of the stars without renovating
    };

    // The objects one build step leaves for a later one to wire.
    struct Parts {
        SceneObject* root = nullptr;
        SceneObject* services = nullptr;   // holds the game's service components
        SceneObject* towerView = nullptr;  // the visible band of the tower
        SceneObject* tower = nullptr;      // the scrolling content: roof, floors, lobby, underground
        SceneObject* header = nullptr;
        SceneObject* footer = nullptr;
        SceneObject* popUps = nullptr;     // the layers of the four stacks
        SceneObject* roof = nullptr;
        SceneObject* lobby = nullptr;
        SceneObject* underground = nullptr;
        HireFaces roofHire;                        // the global host's hire button
        FigureAnimationController* globalHost = nullptr;
        std::vector<SceneObject*> floors;  // tower order: element 0 is floor-1
        DataManagerComponent* data = nullptr;
        TowerManager* towerManager = nullptr;
        ScrollView* towerScroll = nullptr;
        std::vector<FloorManager*> floorManagers;
        CurrencyDisplay* money = nullptr;
        Label* buyAmountLabel = nullptr;
        Label* diamonds = nullptr;
        Button* settingsButton = nullptr;
        Button* infoButton = nullptr;
        // The four pop-up stacks the back key knows, and the panels they show.
        PopUpManager* phoneUIPopUp = nullptr;
        PopUpManager* footerTabPopUp = nullptr;
        PopUpManager* globalPopUp = nullptr;
        PopUpManager* childPopUp = nullptr;
        PopUpItem* settingsPanel = nullptr;
        PopUpItem* infoPanel = nullptr;
        PopUpItem* reviewPanel = nullptr;
        std::function<void()> infoOpened;   // refreshes the info panel as it opens
        Button* infoClose = nullptr;
        SceneObject* soundOn = nullptr;     // the settings' switches; one of each pair is shown
        SceneObject* soundOff = nullptr;
        SceneObject* musicOn = nullptr;
        SceneObject* musicOff = nullptr;
        Button* settingsClose = nullptr;
        Button* reviewYes = nullptr;
        Button* reviewLater = nullptr;
        Button* reviewNo = nullptr;
        RewardParts rewards;
        RenovationParts renovation;
    };

    // Step builders, one file each (PlayScene.cpp, PlayHeader.cpp, ...).
    void BuildFoundation(Scene& scene);
    void BuildHeader();
    void BuildTowerFrame();
    void BuildFloors(int fromOrder, int toOrder);
    void BuildTowerBase();
    SceneObject* BuildFloor(int order);
    void BuildFloorPanel(SceneObject& floor, FloorManager& manager);
    void BuildFloorHire(SceneObject& floor, FloorManager& manager);
    void BuildFloorStaff(SceneObject& floor, FloorManager& manager, int order);
    void BuildFloorEffects(SceneObject& floor, FloorManager& manager);
    void BuildFloorDoor(SceneObject& floor, FloorManager& manager, int order);
    void BuildFooter();
    void BuildPopUpLayers();
    PopUpManager* BuildPopUpLayer(SceneObject& parent, std::string name, bool dimmed);
    // A panel of the given size on a stack's layer, hidden until its stack shows it.
    PopUpItem* BuildPanel(PopUpManager& stack, std::string name, Vector2 size, const std::string& title);
    void BuildSettingsPanel();
    void BuildReviewPanel();
    void BuildInfoPanel();
    // The rewards' screens (PlayRewards.cpp, PlayShop.cpp, PlayWheel.cpp, PlayDrone.cpp,
    // PlayWelcome.cpp), laid out in one step and wired in the last.
    void BuildRewardButtons();
    void BuildRewardScreens();
    void BuildShopPanel();
    ShopOfferParts BuildShopOffer(SceneObject& panel, std::string name, Vector2 position, const std::string& picture);
    void BuildBoostPanel();
    void BuildWheelPanel();
    void BuildWheelParts(SceneObject& panel);
    void BuildPrizePanel();
    void BuildDrones();
    void BuildDronePanel();
    void BuildWelcomePanels();
    void BuildMultiplyPanel();
    // A notice of the child stack: a title, a line of text and its OK button, which closes it.
    PopUpItem* BuildNotice(std::string name, const std::string& title, const std::string& message);
    void BuildParticleLayer();
    // Reads the authored reward values; a file that cannot be read leaves its rewards out.
    void ReadRewardRecords();
    void WireRewards();
    void WireAds(SceneObject& holder);
    void WireShop();
    std::vector<ProfitShopItem*> MakeProfitItems();
    std::vector<MultiplierShopItem*> MakeMultiplierItems();
    void WireBoost();
    void WireWheel();
    SpinnerManager* MakeSpinner();
    void WireDrone();
    void WireWelcome();
    void WireRewardBackKey();
    void SeedRewardDraws();
    // Shows a notice of the child stack.
    std::function<void()> ShowNotice(PopUpItem* notice) const;
    // The notices for an advertisement that was not ready or was closed before its reward.
    void ConnectAdNotices(RewardedAdRequest& request) const;
    // The renovation (PlayRenovation*.cpp), laid out in one step and wired in the last.
    void BuildRenovationScreens();
    void BuildRatingReadOut();
    // One marker of the renovation track under its content: a rating bonus, or a tower version.
    static PrestigeMarker* BuildRenovationMarker(SceneObject& content, bool version);
    void BuildRenovationPanel();
    void BuildRenovationTrack(SceneObject& panel);
    void BuildConfirmPanel(SceneObject& panel);
    void BuildRatingOffer(SceneObject& panel);
    void BuildRenovationNotices();
    void BuildRenovationScene();
    void BuildLobbyVersion();
    void ReadRenovationRecord();
    void WireRenovation();
    void WireRenovationScreen();
    void WireRenovationButtons(const std::function<void()>& refresh);
    void WireRenovationAd();
    // The stars-for-diamonds offer and its notice; a purchase refreshes the screen with `refreshScreen`.
    void WireRatingOffer(const std::function<void()>& refreshScreen);
    void WireRenovationScene();
    void WireLowGainWarning();
    // The local notifications on the services object (PlayNotifications.cpp).
    void WireNotifications();
    void WireServices();
    void WireReviewPrompt(SceneObject& holder);
    void WireTower();
    void WireSkins(TowerManager& tower);
    HireGlobalHostButton* WireRoofHire(GlobalHostManager& global);
    void WirePopUps();
    void ShowLoadError(Scene& scene);
    // The studio figures' skeleton, read once for every host and crew.
    std::shared_ptr<const SkeletonData> FigureData();

    static HireFaces MakeHireFaces(SceneObject& parent, Vector2 position, const std::string& icon);
    // Points a hire button (a floor's or the roof's) at its faces, gives it their looks and makes
    // the faces work it: a tap on the level face shows the upgrade face, a finger held on that one
    // keeps it up, a tap on it runs `hireHost`.
    static void WireHireFaces(const HireFaces& faces, HireButtonFaces& hire, std::function<void()> hireHost);

    // Shared small builders.
    static Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text,
                       float fontSize, Color color, bool bold = true);
    static SceneObject* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                                std::string sprite);
    // A currency display with its main label (first child, "main") and its magnitude word.
    static CurrencyDisplay* Money(SceneObject& object, float fontSize, Color color);
    static Image* DimLayer(SceneObject& parent, std::string name);

    PlayServices services;
    std::string problem;
    Parts parts;
    std::optional<RewardRecords> rewardRecords; // welcome back, shop and boost
    std::optional<WheelRecord> wheelRecord;
    std::optional<DroneRecord> droneRecord;
    std::shared_ptr<const SkeletonData> figureData;
};

} // namespace lumo
