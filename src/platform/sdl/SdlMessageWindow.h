#pragma once
#include "platform/MessageWindow.h"

namespace lumo {

// The desktop's message window: SDL's simple error box, which needs no window or renderer of the
// game's own. The program makes one when it runs with a window.
class SdlMessageWindow : public MessageWindow {
public:
    bool Show(const std::string& title, const std::string& text) override;
};

} // namespace lumo
