#include "scenes/PlayScene.h"

#include "economy/DataManagerComponent.h"
#include "economy/GameData.h"
#include "notation/CurrencyDisplay.h"
#include "platform/Log.h"
#include "platform/audio/HeadlessAudio.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/VerticalLayoutGroup.h"
#include "presentation/GameClips.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "presentation/SfxManager.h"
#include "services/AnalyticsManager.h"
#include "services/StoreReviewScript.h"
#include "tower/TowerManager.h"
#include "platform/ui/Button.h"

namespace lumo {
namespace {

// The build, in the order the loading scene shows progress through it.
enum Step {
    kFoundation, // canvas, the game state service and the tower controller (they start first)
    kHeader,
    kRoof,
    kUpperFloors,
    kLowerFloors,
    kBase,
    kFooter,
    kPopUps,
    kRewards,   // the rewards' screens, on the stacks
    kRenovation, // the renovation screen and its scene
    kWiring,
    kStepCount
};

// The scene's own sound output when the program gives none: calls are taken and nothing sounds.
class SilentAudio : public Component {
public:
    HeadlessAudio device;
};

} // namespace

const std::array<Color, 8> PlayScene::kTierColors = {{
    {1.0f, 1.0f, 1.0f, 1.0f},           // #FFFFFF
    {0.486f, 0.878f, 1.0f, 1.0f},       // #7CE0FF
    {0.298f, 0.851f, 0.392f, 1.0f},     // #4CD964
    {0.996f, 0.847f, 0.271f, 1.0f},     // #FED845
    {1.0f, 0.624f, 0.263f, 1.0f},       // #FF9F43
    {1.0f, 0.424f, 0.392f, 1.0f},       // #FF6C64
    {0.773f, 0.424f, 0.941f, 1.0f},     // #C56CF0
    {1.0f, 0.310f, 0.847f, 1.0f},       // #FF4FD8
}};

PlayScene::PlayScene(PlayServices playServices) : services(std::move(playServices)) {}

int PlayScene::StepCount() const { return kStepCount; }

void PlayScene::BuildStep(Scene& scene, int step) {
    if (step == kFoundation) {
        BuildFoundation(scene);
        return;
    }
    // Without the records there is no tower to build; the foundation shows why.
    if (!problem.empty()) return;
    switch (step) {
    case kHeader: BuildHeader(); break;
    case kRoof: BuildTowerFrame(); break;
    case kUpperFloors: BuildFloors(kFloorCount, kFloorCount / 2 + 1); break;
    case kLowerFloors: BuildFloors(kFloorCount / 2, 1); break;
    case kBase: BuildTowerBase(); break;
    case kFooter: BuildFooter(); break;
    case kPopUps:
        BuildPopUpLayers();
        BuildSettingsPanel();
        BuildReviewPanel();
        BuildInfoPanel();
        break;
    case kRewards: BuildRewardScreens(); break;
    case kRenovation: BuildRenovationScreens(); break;
    case kWiring:
        WireServices();
        WireTower();
        WirePopUps();
        WireRewards();
        WireRenovation();
        WireNotifications();
        break;
    default: break;
    }
}

// The first step makes what must start first: the game state service loads the save before the
// tower controller binds the floors to it, so both are created (and listed) before anything else.
void PlayScene::BuildFoundation(Scene& scene) {
    SceneObject& root = scene.root();
    parts.root = &root;
    AddCanvas(root);
    Image* sky = AddImage(*MakeStretchedObject(root, "background"), "", {0.106f, 0.102f, 0.227f, 1.0f});
    sky->raycastTarget = false;
    parts.services = root.AddChild("services");
    std::optional<GameData> game = GameData::Load(services.dataFolder, &problem);
    if (!game) {
        ShowLoadError(scene);
        return;
    }
    problem.clear();
    parts.data = parts.services->AddComponent<DataManagerComponent>(services.store, services.clock, std::move(*game));
    if (services.audio == nullptr) services.audio = &parts.services->AddComponent<SilentAudio>()->device;

    // The visible band of the tower between the header and the footer.
    parts.towerView = MakeStretchedObject(root, "towerView", Padding{0.0f, 0.0f, kHeaderHeight, kFooterHeight});
    // The tower itself scrolls in that band; it is a child of the root so the floors' paths read
    // play/tower/floor-N. The header and the footer are drawn over whatever runs past the band.
    const float height = kRoofHeight + kFloorCount * kFloorHeight + kLobbyHeight + kUndergroundHeight;
    parts.tower = MakeRectObject(root, "tower", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {0.0f, -kHeaderHeight},
                                 {0.0f, height});
    auto* column = parts.tower->AddComponent<VerticalLayoutGroup>();
    column->controlChildWidth = true;
    column->controlChildHeight = false;
    column->childForceExpandWidth = true;
    column->childForceExpandHeight = false;
    auto* fitter = parts.tower->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = FitMode::PreferredSize;
    parts.towerScroll = parts.tower->AddComponent<ScrollView>();
    parts.towerScroll->content = parts.tower;
    parts.towerScroll->viewport = parts.towerView;
    parts.towerScroll->horizontal = false;
    parts.towerScroll->vertical = true;
    parts.towerManager = parts.tower->AddComponent<TowerManager>();
}

void PlayScene::ShowLoadError(Scene& scene) {
    Log::Warning("PlayScene: " + problem);
    Text(scene.root(), "loadError", {0.0f, 0.0f}, {640.0f, 400.0f}, problem, 28.0f, kCoral, false)->SetWordWrap(true);
}

Label* PlayScene::Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text,
                       float fontSize, Color color, bool bold) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Label* label = AddLabel(*o, std::move(text), fontSize, color);
    label->SetBold(bold);
    label->SetWordWrap(false);
    // Text over art always carries a shadow so it reads on any background.
    label->shadowColor = kTextShadow;
    label->raycastTarget = false;
    return label;
}

SceneObject* PlayScene::Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size,
                                std::string sprite) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    AddImage(*o, std::move(sprite))->raycastTarget = false;
    return o;
}

// "Rp1,2" and "Juta" side by side, centred together in the object whatever their widths.
CurrencyDisplay* PlayScene::Money(SceneObject& object, float fontSize, Color color) {
    object.MakeRect();
    auto* row = object.AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::MiddleCenter;
    row->spacing = fontSize * 0.15f;
    row->controlChildWidth = true;
    row->controlChildHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    auto* display = object.AddComponent<CurrencyDisplay>();
    const Vector2 size = object.RectSize();
    display->mainText = Text(object, "main", {}, size, "Rp0", fontSize, color);
    display->notationText = Text(object, "notation", {}, size, "", fontSize * 0.62f, color);
    display->notationText->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    // Long amounts ("Rp32,296 Sekstiliun") shrink to stay inside their frame.
    object.AddComponent<ShrinkToFit>();
    return display;
}

Image* PlayScene::DimLayer(SceneObject& parent, std::string name) {
    Image* dim = AddImage(*MakeStretchedObject(parent, std::move(name)), "", kDim);
    // A dim takes the taps meant for what lies under it.
    dim->raycastTarget = true;
    return dim;
}

} // namespace lumo

namespace lumo {

// The game's services, after everything they point at exists; their Start runs after the tower
// controller's, in this order.
void PlayScene::WireServices() {
    SceneObject& holder = *parts.services;
    const GameClips& clips = GameClips::Shared();
    auto* sfx = holder.AddComponent<SfxManager>(*services.audio, services.store);
    sfx->buttonSfx = clips.button;
    sfx->coinSfx = clips.coin;
    sfx->profitSfx = clips.profit;
    sfx->spinnerStartSfx = clips.spinnerStart;
    sfx->spinnerTickSfx = clips.spinnerTick;
    sfx->spinnerEndSfx = clips.spinnerEnd;
    sfx->soundOnBtn = parts.soundOn;
    sfx->soundOffBtn = parts.soundOff;
    auto* bgm = holder.AddComponent<BgmManager>(*services.audio, services.store);
    bgm->music = clips.music;
    bgm->musicOnBtn = parts.musicOn;
    bgm->musicOffBtn = parts.musicOff;

    DataManager& data = *parts.data->manager();
    if (services.analytics != nullptr) {
        data.services.analytics = holder.AddComponent<AnalyticsManager>(*services.analytics, services.store);
    }
    WireReviewPrompt(holder);
}

// The prompt's panel opens in the child stack; each answer is given and the panel closes.
void PlayScene::WireReviewPrompt(SceneObject& holder) {
    auto* review = holder.AddComponent<StoreReviewScript>(services.store, services.urlOpener,
                                                          services.settings.StorePage());
    PopUpManager* child = parts.childPopUp;
    PopUpItem* panel = parts.reviewPanel;
    review->onShowReview.Connect([child, panel] { child->ShowPopUp(panel); });
    const std::pair<Button*, void (StoreReviewScript::*)()> answers[] = {
        {parts.reviewYes, &StoreReviewScript::OnClick_Yes},
        {parts.reviewLater, &StoreReviewScript::OnClick_Later},
        {parts.reviewNo, &StoreReviewScript::OnClick_No},
    };
    for (const auto& [button, answer] : answers) {
        button->onClick.Connect([review, answer, child] {
            (review->*answer)();
            child->CloseLastPopUpToBottom();
        });
    }
}

} // namespace lumo
