#include "scenes/TutorialWiring.h"

#include "economy/DataManager.h"
#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "rewards/WelcomeBackUIManager.h"
#include "scenes/PlayAreas.h"
#include "tutorial/TutorialManager.h"

namespace lumo {

TutorialManager& TutorialWiring::MakeController(SceneObject& holder, PreferenceStore& store, TowerManager& tower,
                                                DataManager& data) {
    auto* tutorial = holder.AddComponent<TutorialManager>(store, &tower);
    data.services.tutorial = tutorial;
    return *tutorial;
}

void TutorialWiring::Wire(PlayAreas& a) {
    if (!a.tutorial) return;
    TutorialManager& tutorial = a.tutorial->get();
    BindScreenParts(a, tutorial);
    BindWelcomeBack(a, tutorial);
}

// The header's and the footer's parts the steps reveal one by one, and the screens they cover.
void TutorialWiring::BindScreenParts(PlayAreas& a, TutorialManager& tutorial) {
    TutorialLayout& l = tutorial.layout;
    const HeaderHandles& header = *a.header;
    l.headerGroup = &header.header;
    l.revenueText = &header.money.object();
    l.diamondDisplay = &header.diamondsObject;
    l.settingButton = &header.settings.object();
    l.nextBuy = &header.buyAmount.object();
    l.nextBuyButton = &header.buyAmount;
    l.doubleProfit = &header.boost.object();
    l.spinner = &header.wheel.object();
    l.footerGroup = &a.layers->footer;
    l.tutorialCanvas = &a.layers->tutorial;
    if (Image* dim = a.stacks->global.overlay) l.popUpOverlay = &dim->object();
    l.multiplierPopUp = &a.boost->panel.object();
    l.multiplierCloseButton = &a.boost->close;
    l.prestigeScroll = &a.renovation->panel.track.track;
}

// The welcome-back screen waits while the tutorial's layer shows, and hands over after its coins.
void TutorialWiring::BindWelcomeBack(PlayAreas& a, TutorialManager& tutorial) {
    WelcomeBackUIManager* welcome = a.welcomeManager;
    tutorial.welcomeBackManager = welcome;
    if (welcome == nullptr) return;
    TutorialManager* t = &tutorial;
    welcome->tutorialCanvasShown = [t] { return t->IsCanvasShown(); };
    welcome->tutorialInitiate = [t] { t->Initiate(); };
}

} // namespace lumo
