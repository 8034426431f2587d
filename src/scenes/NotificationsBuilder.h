#pragma once

namespace lumo {

class DataManager;
class NotificationManager;
class SceneObject;
struct PlayServices;

// Puts the local notifications' scheduler on the services object, bound to the game state
// service so the boost and the renovation forecast reach it. Added in the last step, after the
// game state service, so its Start (the daily reminders and the forecast) runs once the save is
// loaded; the engine forwards focus changes and quit to it.
class NotificationsBuilder {
public:
    // Null (and a line in the log) when the program hands no notification service.
    static NotificationManager* Wire(SceneObject& holder, const PlayServices& play, DataManager& data);
};

} // namespace lumo
