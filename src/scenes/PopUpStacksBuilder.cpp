#include "scenes/PopUpStacksBuilder.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/BackButtonManager.h"
#include "presentation/PopUpManager.h"
#include "rewards/DroneManager.h"
#include "rewards/WelcomeBackUIManager.h"
#include "scenes/PlayLayers.h"
#include "scenes/PlayWidgets.h"

namespace lumo {
namespace {

// An animated stack with its dim, on a layer that stays hidden until the stack shows something.
PopUpManager& Stack(SceneObject& layer) {
    auto* stack = layer.AddComponent<PopUpManager>();
    stack->isAnimated = true;
    stack->overlay = widgets::DimLayer(layer, "dim");
    stack->overlay->object().SetActive(false);
    return *stack;
}

} // namespace

PopUpStacks PopUpStacksBuilder::Build(const PlayLayers& layers) {
    PopUpManager& footerTab = Stack(layers.footerTabPopUp);
    footerTab.allowSwitchOff = true;
    PopUpManager& global = Stack(layers.globalPopUp);
    PopUpManager& phoneUI = Stack(layers.phoneUIPopUp);
    PopUpManager& welcome = Stack(layers.welcomePopUp);
    PopUpManager& child = Stack(layers.childPopUp);
    return PopUpStacks{footerTab, global, phoneUI, welcome, child};
}

BackButtonManager& PopUpStacksBuilder::BuildBackKey(const PlayLayers& layers, const PopUpStacks& stacks,
                                                    FooterButtonsTarget* footerMenu) {
    auto* back = layers.root.AddComponent<BackButtonManager>();
    back->footerButtonsManager = footerMenu;
    back->phoneUIPopUp = &stacks.phoneUI;
    back->footerTabPopUp = &stacks.footerTab;
    back->globalPopUp = &stacks.global;
    back->childPopUp = &stacks.child;
    // On the desktop the back key with nothing open does not end the game; the window's close does.
    back->onBackButtonPress.Connect([] { Log::Info("Back key: nothing to close"); });
    return *back;
}

void PopUpStacksBuilder::WireRewardScreens(BackButtonManager& back, const PopUpStacks& stacks,
                                           WelcomeBackUIManager* welcome, SpinnerTarget* wheel, DroneManager& drone) {
    back.welcomeUIManager = welcome;
    back.spinnerManager = wheel;
    back.droneManager = &drone;
    // Closing a screen brings the welcome back up while earnings wait to be shown.
    for (PopUpManager* stack : {&stacks.footerTab, &stacks.global, &stacks.phoneUI, &stacks.child}) {
        stack->welcomeBack = welcome;
    }
}

} // namespace lumo
