#pragma once
#include "platform/audio/AudioClip.h"

namespace lumo {

// A soft click for buttons in a developer gallery: a 4 ms noise burst through a low-pass, dying
// away fast. Named "click"; the same samples every time.
AudioClip MakeClickClip();

} // namespace lumo
