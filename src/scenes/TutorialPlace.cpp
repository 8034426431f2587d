/*
 * Creates the stretched "tutorial" object under the given root and deactivates it before returning
 * its reference.
 */
#include "scenes/TutorialPlace.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBuilders.h"

namespace lumo {

TutorialPlace TutorialPlace::Make(SceneObject& root) {
    SceneObject* layer = MakeStretchedObject(root, "tutorial");
    layer->SetActive(false);
    return TutorialPlace{*layer};
}

} // namespace lumo
