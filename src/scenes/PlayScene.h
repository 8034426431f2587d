#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Engine.h"
#include "services/GameSettings.h"

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace lumo {

class AnalyticsService;
class AudioDevice;
class Button;
class Clock;
class CurrencyDisplay;
class DataManagerComponent;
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
class SceneObject;
class ScrollView;
class SkeletonData;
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
    GameSettings settings;                 // the store link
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
    std::shared_ptr<const SkeletonData> figureData;
};

} // namespace lumo
