// The local notifications of the play scene.
#include "scenes/PlayScene.h"

namespace lumo {

// TODO: being built (the notification scheduler on the services object).
void PlayScene::WireNotifications() {}

} // namespace lumo
