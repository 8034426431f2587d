#include "scenes/FloorBuilder.h"

#include "economy/DataManagerComponent.h"
#include "economy/Floor.h"
#include "economy/FloorHost.h"
#include "economy/RecordSet.h"
#include "notation/CurrencyDisplay.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Outline.h"
#include "platform/ui/Mask.h"
#include "platform/ui/PointerEventTrigger.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SplitBar.h"
#include "scenes/HireFaces.h"
#include "scenes/PlayScene.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "scenes/StudioFigures.h"
#include "tower/ArrowMarquee.h"
#include "tower/FloorManager.h"
#include "tower/HireHostButton.h"
#include "tower/MilestoneMarkerUIManager.h"
#include "tower/SlidingDoorController.h"

#include <algorithm>

namespace lumo {
namespace {

using widgets::Money;
using widgets::Picture;
using widgets::PictureImage;
using widgets::Text;
using namespace palette;

constexpr float kFloorHeight = PlayScene::kFloorHeight;
// Positions on a floor, from its centre (y up). The floor's opening is its upper 174 units; the
// skin's slab fills the rest. The panel covers x 462..712 of the opening.
constexpr float kOpeningHeight = 174.0f;
constexpr float kOpeningY = 13.0f;                 // centre of the opening
constexpr float kFloorLineY = 100.0f - kOpeningHeight;
constexpr Vector2 kPanelAt{227.0f, kOpeningY};
// The closed doors' windows, either side of the name plate, relative to the opening's centre.
constexpr float kPeekWindowX = 250.0f;
constexpr float kPeekWindowY = -6.0f;
constexpr Vector2 kPeekWindowSize{136.0f, 128.0f};
constexpr Color kPeekGlass{0.07f, 0.06f, 0.16f, 1.0f};  // night-dark glass behind the dimmed studio
constexpr Color kPeekDim{0.4f, 0.37f, 0.52f, 1.0f};    // the studio as seen through it, lights off
constexpr Vector2 kPanelSize{250.0f, kOpeningHeight};
constexpr Vector2 kStageAt{-130.0f, kFloorLineY};  // the walkable floor left of the panel
constexpr Vector2 kStageSize{460.0f, 10.0f};
constexpr Vector2 kStudioCentre{-130.0f, 20.0f};
constexpr Vector2 kHireAt{-266.0f, -48.0f};
constexpr Vector2 kBuyAt{227.0f, -45.0f};
constexpr Vector2 kBuySize{190.0f, 50.0f};
constexpr int kPips = 6;

std::string FloorName(int order) { return "floor-" + std::to_string(order); }

Floor* FloorOfOrder(const DataManagerComponent& data, int order) {
    for (const auto& floor : data.records().floors()) {
        if (floor->order == order) return floor.get();
    }
    return nullptr;
}

// A three-piece bar over a dark track: the caps keep their width, the middle stretches.
SplitBar* MakeSplitBar(SceneObject& parent, std::string name, Vector2 position, Vector2 size, Color color) {
    SceneObject* object = MakeRectObject(parent, std::move(name), position, size);
    AddImage(*object, "art/ui/bar-back.svg")->raycastTarget = false;
    SceneObject* fill = MakeStretchedObject(*object, "fill");
    auto* row = fill->AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::MiddleLeft;
    row->controlChildWidth = false;
    row->controlChildHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    const float cap = size.y / 2.0f; // the caps are half as wide as they are tall
    auto piece = [&](const char* pieceName, const char* sprite, float width) {
        SceneObject* p = MakeRectObject(*fill, pieceName, {0.0f, 0.0f}, {width, size.y});
        Image* image = AddImage(*p, sprite, color);
        image->raycastTarget = false;
        return image;
    };
    auto* bar = object->AddComponent<SplitBar>();
    bar->leftImage = piece("left", "art/ui/bar-left.svg", cap);
    bar->midImage = piece("mid", "art/ui/bar-mid.svg", size.x - 2.0f * cap);
    bar->rightImage = piece("right", "art/ui/bar-right.svg", cap);
    bar->color = color;
    return bar;
}

// The whole studio is the broadcast button; what lies on top of it takes its own taps.
void MakeGenerateButton(SceneObject& floor, FloorManager& manager) {
    manager.generateButton = MakeButton(floor, "generate", {0.0f, kOpeningY}, {720.0f, kOpeningHeight}, "");
    manager.generateButton->targetImage->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    manager.generateButton->disabledTint = {1.0f, 1.0f, 1.0f, 0.0f};
    manager.generateButton->pressedOffset = {};
    FloorManager* fm = &manager;
    manager.generateButton->onClick.Connect([fm] {
        fm->PlayButtonSfx();
        fm->Generate();
    });
}

// The milestone pips and the bar under them, on the floor's panel.
void MakeMilestones(SceneObject& panel, FloorManager& manager, float pipsY, float barY) {
    for (int i = 0; i < kPips; ++i) {
        const float x = (static_cast<float>(i) - (kPips - 1) / 2.0f) * 24.0f;
        SceneObject* pip =
            Picture(panel, "pip-" + std::to_string(i + 1), {x, pipsY}, {18.0f, 18.0f}, "art/ui/pip-off.svg");
        auto* marker = pip->AddComponent<MilestoneMarkerUIManager>();
        marker->indicator = PictureImage(*pip, "on", {}, {18.0f, 18.0f}, "art/ui/pip-on.svg");
        marker->indicator->object().SetActive(false);
        manager.markers.push_back(marker);
    }
    manager.milestoneProgress = MakeSplitBar(panel, "milestoneBar", {0.0f, barY}, {180.0f, 8.0f}, kGold);
    manager.tierColors.assign(kTierColors.begin(), kTierColors.end());
}

// The level, the earnings and the buy button keep paths of their own on the floor. A purchase on
// a floor with `coinBurst` bursts coins from the button (the tutorial's first floor waits for it).
void MakeFloorReadOuts(SceneObject& floor, FloorManager& manager, float line, bool coinBurst) {
    Text(floor, "levelCaption", {130.0f, line}, {32.0f, 22.0f}, "Lv", 17.0f, kGold)
        ->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);
    manager.ownedCountText = Text(floor, "level", {180.0f, line}, {60.0f, 22.0f}, "0", 17.0f, kGold);
    manager.ownedCountText->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    manager.generateInSecondsText = Text(floor, "earnings", {272.0f, line}, {132.0f, 22.0f}, "", 17.0f, kGold);
    manager.generateInSecondsText->SetAlignment(HorizontalAlignment::Right, VerticalAlignment::Middle);

    manager.buyButton = MakeButton(floor, "buy", kBuyAt, kBuySize, "art/ui/button-buy.svg");
    manager.buyButton->disabledSprite = "art/ui/button-buy-off.svg";
    SceneObject* price = MakeRectObject(manager.buyButton->object(), "price", {0.0f, 6.0f}, {180.0f, 30.0f});
    manager.buyButtonText = Money(*price, 24.0f, kWarmWhite);
    manager.nextBuyText =
        Text(manager.buyButton->object(), "amount", {0.0f, -15.0f}, {120.0f, 16.0f}, "+1", 13.0f, kWarmWhite);
    FloorManager* fm = &manager;
    manager.buyButton->onClick.Connect([fm, coinBurst] {
        fm->PlayButtonSfx();
        const int64_t before = fm->floor != nullptr ? fm->floor->owned : 0;
        fm->Buy();
        if (coinBurst && fm->floor != nullptr && fm->floor->owned > before) fm->ShowCoinParticle(fm->buyButton->object());
    });
}

} // namespace

FloorHandles FloorBuilder::Build(const FloorInputs& in, int order) {
    SceneObject* floor = MakeRectObject(in.tower, FloorName(order), {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {},
                                        {720.0f, kFloorHeight});
    auto* manager = floor->AddComponent<FloorManager>();
    manager->towerManager = &in.towerManager;
    manager->floor = FloorOfOrder(in.data, order);
    const std::string background = manager->floor != nullptr ? manager->floor->background : std::string();
    manager->floorImage = PictureImage(*floor, "studio", {}, {720.0f, kFloorHeight}, background);
    BuildStaff(*floor, *manager, in.figures, order);
    manager->floorSkin =
        PictureImage(*floor, "front", {}, {720.0f, kFloorHeight}, "art/tower/skin-0/front-closed.svg");
    MakeGenerateButton(*floor, *manager);
    SceneObject* idle = MakeRectObject(*floor, "idle", kStudioCentre, {96.0f, 96.0f});
    manager->idleOverlay = idle;
    manager->idleOverlayContent = Picture(*idle, "badge", {}, {96.0f, 96.0f}, "art/ui/idle-tap.svg");
    SceneObject& display = BuildPanel(*floor, *manager, order);
    BuildHire(*floor, *manager);
    BuildEffects(*floor, *manager);
    BuildDoor(*floor, *manager, display, order);
    StackTutorialDims(display, *manager);
    return FloorHandles{order, *floor, *manager};
}

// The tutorial's dims lie over the studio and its closed doors but under the panel and its
// controls, so that the tutorial can light the buy button alone (its own dim is its child).
void FloorBuilder::StackTutorialDims(SceneObject& display, const FloorManager& manager) {
    SceneObject* doors = manager.lockedOverlay != nullptr ? &manager.lockedOverlay->object() : nullptr;
    for (SceneObject* part : {doors, manager.floorOverlay, manager.baseOverlay}) {
        if (part != nullptr) part->SetSiblingIndex(display.SiblingIndex());
    }
}

std::vector<FloorManager*> FloorBuilder::InTowerOrder(const std::vector<FloorHandles>& floors) {
    std::vector<const FloorHandles*> sorted;
    for (const FloorHandles& floor : floors) sorted.push_back(&floor);
    std::sort(sorted.begin(), sorted.end(), [](const FloorHandles* a, const FloorHandles* b) { return a->order < b->order; });
    std::vector<FloorManager*> managers;
    for (const FloorHandles* floor : sorted) managers.push_back(&floor->manager);
    return managers;
}

const FloorHandles* FloorBuilder::OfOrder(const std::vector<FloorHandles>& floors, int order) {
    for (const FloorHandles& floor : floors) {
        if (floor.order == order) return &floor;
    }
    return nullptr;
}

// The panel's picture and what only an open floor shows are one group (the floor's display).
SceneObject& FloorBuilder::BuildPanel(SceneObject& floor, FloorManager& manager, int order) {
    SceneObject* panel = Picture(floor, "panel", kPanelAt, kPanelSize, "art/ui/panel-floor.svg");
    manager.floorUiDisplay = panel;
    // Panel rows, from the panel's top edge downwards.
    auto row = [](float fromTop) { return kPanelSize.y / 2.0f - fromTop; };
    manager.floorNameText = Text(*panel, "name", {0.0f, row(23.0f)}, {236.0f, 28.0f}, "", 21.0f, kWarmWhite);
    manager.timerBar = MakeSplitBar(*panel, "timerBar", {0.0f, row(73.0f)}, {226.0f, 14.0f}, kGreen);
    manager.longTimerText = Text(*panel, "longTimer", {0.0f, row(73.0f)}, {226.0f, 18.0f}, "", 13.0f, kWarmWhite);
    manager.longTimerText->SetSpriteFolder("art/ui/sprites");
    // A fast floor's arrows run in the bar's place, clipped to it.
    SceneObject* arrows = MakeRectObject(*panel, "arrows", {0.0f, row(73.0f)}, {226.0f, 14.0f});
    arrows->AddComponent<Mask>()->showMaskGraphic = false;
    auto* marquee = arrows->AddComponent<ArrowMarquee>();
    marquee->floorManager = &manager;
    marquee->Distance(47.056f);
    marquee->Speed(0.33f);
    marquee->Arrows(Picture(*arrows, "strip", {-23.5f, 0.0f}, {273.0f, 14.0f}, "art/ui/arrows.svg"));
    MakeMilestones(*panel, manager, row(95.0f), row(110.0f));
    // The level and the earnings share the row under the name.
    MakeFloorReadOuts(floor, manager, kPanelAt.y + row(50.0f), order == 1);
    return *panel;
}

void FloorBuilder::BuildHire(SceneObject& floor, FloorManager& manager) {
    const std::string icon = manager.floor != nullptr && manager.floor->host != nullptr
                                 ? manager.floor->host->unavailableIcon
                                 : std::string();
    const HireFaces faces = HireFaces::Make(floor, kHireAt, icon);
    auto* hire = faces.object.AddComponent<HireHostButton>();
    hire->floorManager = &manager;
    manager.hireHostButton = hire;
    FloorManager* fm = &manager;
    faces.Wire(*hire, [fm] { fm->HireHost(); });
    faces.object.SetActive(false);
}

// The host and, behind it, the crews walk the floor line of the studio.
void FloorBuilder::BuildStaff(SceneObject& floor, FloorManager& manager, StudioFigures& figures, int order) {
    SceneObject* stage =
        MakeRectObject(floor, "staff", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.0f}, kStageAt, kStageSize);
    SceneObject* host = stage->AddChild("host");
    auto* figure = host->AddComponent<SkeletonFigure>();
    figure->SetData(figures.Data());
    figure->SetSkin("host-" + std::to_string(order));
    auto* controller = host->AddComponent<FigureAnimationController>();
    controller->figure = figure;
    controller->floorRect = stage;
    host->SetActive(false);
    manager.host = controller;
}

void FloorBuilder::BuildEffects(SceneObject& floor, FloorManager& manager) {
    manager.milestoneOverlay =
        PictureImage(floor, "milestoneFlash", {}, {720.0f, kFloorHeight}, "art/ui/milestone-flash.svg");
    manager.milestoneOverlay->SetColor({1.0f, 1.0f, 1.0f, 0.0f});
    manager.multiplierPopUp = Text(floor, "multiplierPopUp", kStudioCentre, {360.0f, 60.0f}, "", 40.0f, kCoral);
    // Coral on a busy studio reads only with a firm dark edge round every letter.
    auto* edge = manager.multiplierPopUp->object().AddComponent<Outline>();
    edge->effectColor = kInk;
    edge->effectDistance = {3.0f, -3.0f};
    manager.multiplierPopUp->object().SetActive(false);
    SceneObject* revenue = MakeRectObject(floor, "revenuePopUp", kStudioCentre, {360.0f, 50.0f});
    manager.revenuePopUp = Money(*revenue, 34.0f, kGold);
    revenue->SetActive(false);

    // The tutorial's dims: the whole floor, its slab, its buy button.
    manager.floorOverlay = &widgets::DimLayer(floor, "overlay")->object();
    SceneObject* slab = MakeRectObject(floor, "baseOverlay", {0.0f, (kFloorLineY - 100.0f) / 2.0f},
                                       {720.0f, kFloorHeight - kOpeningHeight});
    AddImage(*slab, "", kDim);
    manager.baseOverlay = slab;
    // On the button itself: it hides with the button and takes the taps the button would.
    SceneObject* buyDim = MakeStretchedObject(manager.buyButton != nullptr ? manager.buyButton->object() : floor,
                                              "overlay");
    AddImage(*buyDim, "", kDim);
    // Its own handler of presses: without one a press on it would go on to the button.
    buyDim->AddComponent<PointerEventTrigger>();
    manager.buyButtonOverlay = buyDim;
    for (SceneObject* dim : {manager.floorOverlay, manager.baseOverlay, manager.buyButtonOverlay}) dim->SetActive(false);

    SceneObject* bubble = Picture(floor, "notifBubble", {-130.0f, 40.0f}, {300.0f, 90.0f}, "art/ui/notif-bubble.svg");
    Text(*bubble, "text", {0.0f, 6.0f}, {270.0f, 60.0f}, "", 20.0f, kInk, false)->SetWordWrap(true);
    bubble->SetActive(false);
    manager.notifBubble = bubble;

    SceneObject* particles = MakeStretchedObject(floor, "particles");
    manager.particleParent = particles;
    manager.coinParticle = Picture(*particles, "coinBurst", {}, {32.0f, 32.0f}, "art/ui/particle-coin.svg");
    manager.moneyParticle = Picture(*particles, "moneyBurst", {}, {40.0f, 24.0f}, "art/ui/particle-note.svg");
    manager.coinParticle->SetActive(false);
    manager.moneyParticle->SetActive(false);
}

// A glass window in a closed door leaf, beside the name plate: the studio behind it shows through,
// dimmed, so a floor not open yet already says what it will be. The window slides with its leaf.
void FloorBuilder::AddPeekWindow(Image& leaf, const std::string& studio, Vector2 leafAt, float windowX) {
    const Vector2 windowInLeaf{windowX - leafAt.x, kPeekWindowY};
    SceneObject* window = MakeRectObject(leaf.object(), "window", windowInLeaf, kPeekWindowSize);
    // The dark glass, and the clip for the studio behind it.
    AddImage(*window, "", kPeekGlass)->raycastTarget = false;
    window->AddComponent<Mask>();
    // The studio's own picture, laid where the floor draws it once the doors part.
    const Vector2 floorCentre = (leafAt + windowInLeaf) * -1.0f;
    Image* inside = PictureImage(*window, "studio", floorCentre, {720.0f, kFloorHeight}, studio);
    inside->SetColor(kPeekDim);
    Picture(*window, "frame", {}, kPeekWindowSize, "art/tower/door-window.svg");
}

// The closed doors of a floor not open yet: two leaves, the name plate and the first purchase.
void FloorBuilder::BuildDoor(SceneObject& floor, FloorManager& manager, SceneObject& display, int order) {
    SceneObject* door = MakeRectObject(floor, "door", {0.0f, kOpeningY}, {720.0f, kOpeningHeight});
    auto* doors = door->AddComponent<SlidingDoorController>();
    // The leaves are drawn first so the plate and the button stay on them while they close.
    Image* left = PictureImage(*door, "left", {-180.0f, 0.0f}, {360.0f, kOpeningHeight}, "art/tower/skin-0/door-left.svg");
    Image* right = PictureImage(*door, "right", {180.0f, 0.0f}, {360.0f, kOpeningHeight}, "art/tower/skin-0/door-right.svg");
    // Closed doors keep taps from the studio and the buy button behind them.
    left->raycastTarget = true;
    right->raycastTarget = true;
    doors->SetDoors(left, right);
    if (manager.floor != nullptr) {
        const Vector2 doorAt{0.0f, kOpeningY};
        AddPeekWindow(*left, manager.floor->background, doorAt + Vector2{-180.0f, 0.0f}, -kPeekWindowX);
        AddPeekWindow(*right, manager.floor->background, doorAt + Vector2{180.0f, 0.0f}, kPeekWindowX);
    }
    SceneObject* plate = Picture(*door, "plate", {0.0f, 42.0f}, {320.0f, 64.0f}, "art/ui/door-plate.svg");
    const std::string name = manager.floor != nullptr ? manager.floor->name : "Studio " + std::to_string(order);
    doors->floorNameText = Text(*plate, "name", {0.0f, 2.0f}, {300.0f, 50.0f}, name, 26.0f, kWarmWhite);
    Button* firstBuy = MakeButton(*door, "firstBuy", {0.0f, -34.0f}, {240.0f, 64.0f}, "art/ui/button-green.svg");
    firstBuy->disabledSprite = "art/ui/button-grey.svg";
    SceneObject* price = MakeRectObject(firstBuy->object(), "price", {0.0f, 6.0f}, {220.0f, 34.0f});
    doors->firstBuyText = Money(*price, 26.0f, kWarmWhite);
    doors->firstBuyMultibuyText =
        Text(firstBuy->object(), "amount", {0.0f, -18.0f}, {120.0f, 16.0f}, "+1", 13.0f, kWarmWhite);
    doors->firstBuyButton = firstBuy;
    doors->floorManager = &manager;
    manager.lockedOverlay = doors;
    FloorManager* fm = &manager;
    // Buying the first level opens the doors; a purchase the money does not cover leaves them shut.
    firstBuy->onClick.Connect([fm, doors, plate, firstBuy] {
        fm->PlayButtonSfx();
        fm->Buy();
        if (fm->floor == nullptr || fm->floor->owned == 0) return;
        plate->SetActive(false);
        firstBuy->object().SetActive(false);
        doors->OpenDoor();
    });
    // The name plate and the button belong to the closed doors; the panel of an open floor
    // appears as they part.
    // The floor's read-outs and buy button stand over the tutorial's dims (see StackTutorialDims),
    // above the closed leaves, so they go with the panel.
    std::vector<SceneObject*> shown{&display};
    for (const char* part : {"levelCaption", "level", "earnings", "buy"}) {
        if (SceneObject* o = floor.FindChild(part)) shown.push_back(o);
    }
    SceneObject* button = &firstBuy->object();
    auto showClosed = [shown, plate, button](bool closed) {
        plate->SetActive(closed);
        button->SetActive(closed);
        for (SceneObject* part : shown) part->SetActive(!closed);
    };
    doors->onDoorOpen.Connect([showClosed] { showClosed(false); });
    doors->onDoorClose.Connect([showClosed] { showClosed(true); });
    showClosed(true);
}

} // namespace lumo
