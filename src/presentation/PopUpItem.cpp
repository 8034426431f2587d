/*
 * Reads and sets the active flag of the item's own object.
 */
#include "presentation/PopUpItem.h"

#include "platform/scene/SceneObject.h"

namespace lumo {

bool PopUpItem::isActive() const { return object().activeSelf(); }

void PopUpItem::ShowPopUp(bool show) { object().SetActive(show); }

} // namespace lumo
