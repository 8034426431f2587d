#pragma once

namespace lumo {

class DataManager;
class PreferenceStore;
class SceneObject;
class TowerManager;
class TutorialManager;
struct PlayAreas;

// The tutorial's controller in the play scene and everything it is bound to: the layer and covers
// its builder laid out (TutorialBuilder), the welcome-back hand-over and the economy's question
// whether the tutorial runs.
class TutorialWiring {
public:
    // The controller on the services object, registered as the game's tutorial from its Awake on.
    static TutorialManager& MakeController(SceneObject& holder, PreferenceStore& store, TowerManager& tower,
                                           DataManager& data);
    // After every other area has been wired.
    static void Wire(PlayAreas& areas);

private:
    static void BindWelcomeBack(PlayAreas& areas, TutorialManager& tutorial);
};

} // namespace lumo
