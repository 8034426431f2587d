#include "scenes/PopUpStacksBuilder.h"

#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/BackButtonManager.h"
#include "presentation/BackKeyTargets.h"
#include "presentation/PopUpManager.h"
#include "rewards/DroneManager.h"
#include "rewards/WelcomeBackUIManager.h"
#include "scenes/PlayLayers.h"
#include "scenes/PlayWidgets.h"

namespace lumo {
namespace {

// A panel shown this recently when the welcome back comes up was still sliding in or had just
// landed: the player has not taken it in.
constexpr double kJustOpenedSeconds = 0.5;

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
    if (welcome != nullptr) GiveWayToWelcomeBack(back, stacks, *welcome);
}

// The welcome back comes first: a panel that was only just opening when it comes up (a tap in the
// first frames) is put away, and taps that reach the tower's panels while it shows (its slide in)
// open nothing, so nothing the player never saw is left over the tower once it is taken. A panel
// the player had open before going away stays under it, as it was left.
void PopUpStacksBuilder::GiveWayToWelcomeBack(BackButtonManager& back, const PopUpStacks& stacks,
                                              WelcomeBackUIManager& welcome) {
    PopUpManager* footerTab = &stacks.footerTab;
    PopUpManager* global = &stacks.global;
    FooterButtonsTarget* footer = back.footerButtonsManager;
    const auto lowerTabs = [footer] {
        if (footer != nullptr) footer->DeactivateAllButton();
    };
    for (PopUpManager* stack : {footerTab, global}) {
        stack->givesWayToWelcomeBack = true;
        stack->onRequestDropped.Connect(lowerTabs);
    }
    welcome.onHasSaveReaction.Connect([footerTab, global, lowerTabs] {
        for (PopUpManager* stack : {footerTab, global}) {
            if (!stack->OpenedWithin(kJustOpenedSeconds)) continue;
            stack->PutAway();
            if (stack == footerTab) lowerTabs();
        }
    });
}

} // namespace lumo
