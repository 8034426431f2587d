// The renovation on the play screen.
#include "scenes/PlayScene.h"

namespace lumo {

// TODO: being built (the renovation screen, its confirmation and its scene).
void PlayScene::BuildRenovationScreens() {}
void PlayScene::WireRenovation() {}

} // namespace lumo
