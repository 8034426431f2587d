// The pop-up stacks over the screen (the four the back key knows and the welcome back's own) and
// the panels they show here: the footer's information screen, the settings and the store review
// prompt. The stacks' layers are drawn over the tower; the footer-tab stack sits under the footer
// so its tabs stay in reach. The rewards' panels are laid out in PlayRewards.cpp and its siblings.
#include "scenes/PlayScene.h"

#include "economy/DataManagerComponent.h"
#include "economy/FloorHost.h"
#include "economy/RecordSet.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "scenes/InfoPanelScene.h"
#include "services/StoreReviewScript.h"

namespace lumo {

PopUpManager* PlayScene::BuildPopUpLayer(SceneObject& parent, std::string name, bool dimmed) {
    SceneObject* layer = MakeStretchedObject(parent, std::move(name));
    auto* stack = layer->AddComponent<PopUpManager>();
    stack->isAnimated = true;
    if (dimmed) {
        stack->overlay = DimLayer(*layer, "dim");
        stack->overlay->object().SetActive(false);
    }
    layer->SetActive(false);
    return stack;
}

void PlayScene::BuildPopUpLayers() {
    SceneObject& root = *parts.root;
    parts.footerTabPopUp = BuildPopUpLayer(root, "footerTabPopUp", true);
    parts.footerTabPopUp->allowSwitchOff = true;
    // Under the footer: its tabs open and close what this stack shows.
    parts.footerTabPopUp->object().SetSiblingIndex(parts.footer->SiblingIndex());
    parts.globalPopUp = BuildPopUpLayer(root, "globalPopUp", true);
    parts.phoneUIPopUp = BuildPopUpLayer(root, "phoneUIPopUp", true);
    // The welcome back has a stack of its own, under the child stack so that a notice ("too few
    // diamonds") comes up over it.
    parts.rewards.welcomePopUp = BuildPopUpLayer(root, "welcomePopUp", true);
    parts.childPopUp = BuildPopUpLayer(root, "childPopUp", true);
}

PopUpItem* PlayScene::BuildPanel(PopUpManager& stack, std::string name, Vector2 size, const std::string& title) {
    SceneObject* panel = MakeRectObject(stack.Layer(), std::move(name), {}, size);
    // The panel takes its own taps; the dim around it takes the rest.
    AddImage(*panel, "art/ui/popup-panel.svg");
    // The title sits on the panel art's banner, near its top edge.
    Text(*panel, "title", {0.0f, size.y * 0.435f}, {size.x - 120.0f, 50.0f}, title, 34.0f, kGold);
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return item;
}

void PlayScene::BuildReviewPanel() {
    parts.reviewPanel = BuildPanel(*parts.childPopUp, "review", {560.0f, 520.0f}, "Suka LUMO. Tower?");
    SceneObject& panel = parts.reviewPanel->object();
    Label* message = Text(panel, "message", {0.0f, 70.0f}, {460.0f, 140.0f},
         "Beri kami bintang di toko aplikasi, ya! Ulasanmu membantu studio kami tumbuh.", 26.0f, kPlum, false);
    message->SetWordWrap(true);
    // Dark text on the light panel needs no shadow.
    message->shadowColor.reset();
    parts.reviewYes = MakeButton(panel, "yes", {0.0f, -60.0f}, {240.0f, 80.0f}, "art/ui/button-green.svg", "Ya", 32.0f);
    parts.reviewLater =
        MakeButton(panel, "later", {-125.0f, -170.0f}, {210.0f, 76.0f}, "art/ui/button-gold.svg", "Nanti", 28.0f);
    parts.reviewNo =
        MakeButton(panel, "no", {125.0f, -170.0f}, {210.0f, 76.0f}, "art/ui/button-grey.svg", "Tidak", 28.0f);
}

void PlayScene::BuildInfoPanel() {
    InfoPanelInputs inputs;
    for (const auto& floor : parts.data->records().floors()) inputs.floors.push_back(floor.get());
    inputs.globalHost = &parts.data->records().globalHost();
    const InfoPanel built = lumo::BuildInfoPanel(parts.footerTabPopUp->Layer(), inputs);
    if (built.panel == nullptr) return;
    parts.infoPanel = built.panel->GetComponent<PopUpItem>();
    if (parts.infoPanel == nullptr) parts.infoPanel = built.panel->AddComponent<PopUpItem>();
    built.panel->SetActive(false);
    parts.infoOpened = built.onOpened;
    parts.infoClose = built.closeButton;
}

void PlayScene::WirePopUps() {
    PopUpManager* footerTab = parts.footerTabPopUp;
    PopUpItem* info = parts.infoPanel;
    std::function<void()> opened = parts.infoOpened;
    parts.infoButton->onClick.Connect([footerTab, info, opened] {
        if (info == nullptr) return;
        footerTab->TogglePopUp(info);
        if (info->isActive() && opened) opened();
    });
    if (parts.infoClose != nullptr) parts.infoClose->onClick.Connect([footerTab] { footerTab->CloseLastPopUp(); });

    PopUpManager* global = parts.globalPopUp;
    PopUpItem* settings = parts.settingsPanel;
    parts.settingsButton->onClick.Connect([global, settings] { global->ShowPopUp(settings); });
    parts.settingsClose->onClick.Connect([global] { global->CloseLastPopUpToBottom(); });

    auto* back = parts.root->AddComponent<BackButtonManager>();
    back->phoneUIPopUp = parts.phoneUIPopUp;
    back->footerTabPopUp = parts.footerTabPopUp;
    back->globalPopUp = parts.globalPopUp;
    back->childPopUp = parts.childPopUp;
    // On the desktop the back key with nothing open does not end the game; the window's close does.
    back->onBackButtonPress.Connect([] { Log::Info("Back key: nothing to close"); });
}

} // namespace lumo
