#include "presentation/SilentAudio.h"

namespace lumo {

// Out of line so the component's virtual table and the device it holds are built here alone.
SilentAudio::SilentAudio() = default;
SilentAudio::~SilentAudio() = default;

} // namespace lumo
