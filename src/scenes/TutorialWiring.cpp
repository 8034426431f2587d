/*
 * Adds the tutorial controller to a scene object, then ties it to the laid-out layer, the first
 * floor and the welcome-back screen, all reached through PlayAreas.
 */
#include "scenes/TutorialWiring.h"

#include "economy/DataManager.h"
#include "platform/scene/SceneObject.h"
#include "rewards/WelcomeBackUIManager.h"
#include "scenes/PlayAreas.h"
#include "scenes/TutorialBuilder.h"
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
    const FloorHandles* first = FloorBuilder::OfOrder(a.floors, 1);
    // Without a layer or a floor of order 1 only this step is skipped; the welcome-back binding
    // still runs. Footer, header, shopping, boost and renovation must be filled by now.
    if (a.tutorialLayer && first != nullptr) {
        TutorialBuilder::Wire(TutorialWiringInputs{*a.tutorialLayer, tutorial, *a.footer, *a.header, *first,
                                                   *a.shopping, *a.boost, a.renovation->panel});
    }
    BindWelcomeBack(a, tutorial);
}

// The welcome-back screen waits while the tutorial's layer shows, and hands over after its coins.
void TutorialWiring::BindWelcomeBack(PlayAreas& a, TutorialManager& tutorial) {
    WelcomeBackUIManager* welcome = a.welcomeManager;
    tutorial.welcomeBackManager = welcome;
    if (welcome == nullptr) return;
    // Both callbacks keep this pointer after the call returns, so the controller must outlive
    // their last use.
    TutorialManager* t = &tutorial;
    welcome->tutorialCanvasShown = [t] { return t->IsCanvasShown(); };
    welcome->tutorialInitiate = [t] { t->Initiate(); };
}

} // namespace lumo
