/*
 * Chooses a picture from the floor's owned count in every frame, but calls SetSprite only when the
 * path is non-empty and differs from the one already shown.
 */
#include "tower/SpriteSwitcher.h"

#include "economy/Floor.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "tower/FloorManager.h"

namespace lumo {

void SpriteSwitcher::Start() {
    image = GetComponent<Image>();
    Apply();
}

void SpriteSwitcher::Update() { Apply(); }

void SpriteSwitcher::Apply() {
    if (image == nullptr || floorManager == nullptr || floorManager->floor == nullptr) return;
    const std::string& picture = floorManager->floor->owned <= 0 ? notOwned : owned;
    if (!picture.empty() && image->sprite() != picture) image->SetSprite(picture);
}

} // namespace lumo
