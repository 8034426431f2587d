#pragma once
#include "platform/scene/Component.h"
#include "platform/services/DeviceStatus.h"

namespace lumo {

// The desktop's answers to "is there a network?" when the program hands none: owned by the play
// scene's services object, which lends `status` to whoever asks.
class SceneDeviceStatus : public Component {
public:
    SceneDeviceStatus();
    ~SceneDeviceStatus() override;

    SystemDeviceStatus status;
};

} // namespace lumo
