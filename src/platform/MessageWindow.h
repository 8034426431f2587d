#pragma once
#include <string>

namespace lumo {

// Tells the player something in a window of its own and waits until they close it; used when the
// game cannot start, before any scene exists. The program picks the binding (the SDL one on a
// desktop); tests hand in one that records what it was asked to show.
class MessageWindow {
public:
    virtual ~MessageWindow() = default;
    // False when no window could be shown (no display); the caller has already said it on stderr.
    virtual bool Show(const std::string& title, const std::string& text) = 0;
};

} // namespace lumo
