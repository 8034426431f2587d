/*
 * Puts the information screen on the footer-tab stack as a hidden pop-up and connects the buttons
 * that open and close it. Build turns the data component's records into the screen's inputs and
 * returns handles; Wire needs those handles, so it runs second. Opening and closing both go
 * through the same PopUpManager.
 */
#include "scenes/InfoPanelBuilder.h"

#include "economy/DataManagerComponent.h"
#include "economy/FloorHost.h"
#include "economy/RecordSet.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "scenes/InfoPanelScene.h"

namespace lumo {

std::optional<InfoPanelHandles> InfoPanelBuilder::Build(PopUpManager& footerTab, const DataManagerComponent& data) {
    InfoPanelInputs inputs;
    for (const auto& floor : data.records().floors()) inputs.floors.push_back(floor.get());
    inputs.globalHost = &data.records().globalHost();
    const InfoPanel built = BuildInfoPanel(footerTab.Layer(), inputs);
    if (built.panel == nullptr || built.closeButton == nullptr) {
        Log::Warning("PlayScene: the information screen could not be built; the info tab does nothing");
        return std::nullopt;
    }
    auto* item = built.panel->AddComponent<PopUpItem>();
    // BuildInfoPanel leaves the screen shown, so it is hidden here until the tab opens it.
    built.panel->SetActive(false);
    return InfoPanelHandles{*item, *built.closeButton, built.onOpened};
}

void InfoPanelBuilder::Wire(const InfoPanelHandles* info, Button& infoButton, PopUpManager& footerTab) {
    if (info == nullptr) return;
    PopUpManager* stack = &footerTab;
    PopUpItem* panel = &info->panel;
    std::function<void()> opened = info->opened;
    infoButton.onClick.Connect([stack, panel, opened] {
        stack->TogglePopUp(panel);
        // The toggle may just have closed the panel, so the refresh runs only if it is now active.
        if (panel->isActive() && opened) opened();
    });
    info->close.onClick.Connect([stack] { stack->CloseLastPopUp(); });
}

} // namespace lumo
