// The local notifications of the play scene: the scheduler on the services object, bound to the
// game state service so the boost and the renovation forecast reach it.
#include "scenes/PlayScene.h"

#include "economy/DataManager.h"
#include "economy/DataManagerComponent.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "services/NotificationManager.h"

namespace lumo {

// Added in the last step, after the game state service, so its Start (the daily reminders and the
// forecast) runs once the save is loaded. The engine forwards focus changes and quit to it.
void PlayScene::WireNotifications() {
    if (services.notifications == nullptr) {
        Log::Info("PlayScene: no local notification service; none are scheduled");
        return;
    }
    DataManager* data = parts.data->manager();
    auto* scheduler = parts.services->AddComponent<NotificationManager>(*services.notifications, services.clock, data);
    // The x3 boost plans id 7 and the forecast plans or withdraws id 8 through this binding.
    data->services.notifications = scheduler;
}

} // namespace lumo
