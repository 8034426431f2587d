#include "services/SceneDeviceStatus.h"

namespace lumo {

// Out of line so the component's virtual table and the status it holds are built here alone.
SceneDeviceStatus::SceneDeviceStatus() = default;
SceneDeviceStatus::~SceneDeviceStatus() = default;

} // namespace lumo
