#pragma once
#include "platform/audio/HeadlessAudio.h"
#include "platform/scene/Component.h"

namespace lumo {

// The play scene's own sound output when the program gives none: calls are taken and nothing
// sounds. Owned by the scene's services object, which lends `device` to the sounds and the music.
class SilentAudio : public Component {
public:
    SilentAudio();
    ~SilentAudio() override;

    HeadlessAudio device;
};

} // namespace lumo
