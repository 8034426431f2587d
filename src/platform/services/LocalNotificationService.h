#pragma once
#include <cstdint>
#include <string>

namespace lumo {

// A notification's background colour, 8 bits a channel.
struct NotificationColour {
    uint8_t r = 0;
    uint8_t g = 0;
    uint8_t b = 0;
    uint8_t a = 255;

    bool operator==(const NotificationColour&) const = default;
};

// The platform's local notifications: shown after a delay even when the game is not running.
// A later Send with the same id takes the place of the pending one. The game's NotificationManager
// is the only caller; the program owns the binding.
class LocalNotificationService {
public:
    virtual ~LocalNotificationService() = default;

    // `icon` and `sound` name platform resources; `channel` names the group the player sees.
    virtual void Send(int32_t id, double delaySeconds, const std::string& title, const std::string& text,
                      NotificationColour colour, const std::string& icon, const std::string& sound,
                      const std::string& channel) = 0;
    // Removes the pending notification of that id, if there is one.
    virtual void Cancel(int32_t id) = 0;
    // The calls between these two are one pass: a service that keeps its list somewhere writes it
    // once, at the end. Passes may nest; the outermost commit counts. A service that keeps
    // nothing may ignore them.
    virtual void BeginChanges() {}
    virtual void CommitChanges() {}
};

} // namespace lumo
