#include "scenes/NotificationsBuilder.h"

#include "economy/DataManager.h"
#include "platform/Log.h"
#include "platform/scene/SceneObject.h"
#include "scenes/PlayScene.h"
#include "services/NotificationManager.h"

namespace lumo {

NotificationManager* NotificationsBuilder::Wire(SceneObject& holder, const PlayServices& play, DataManager& data) {
    if (play.notifications == nullptr) {
        Log::Info("PlayScene: no local notification service; none are scheduled");
        return nullptr;
    }
    auto* scheduler = holder.AddComponent<NotificationManager>(*play.notifications, play.clock, &data);
    // The x3 boost plans id 7 and the forecast plans or withdraws id 8 through this binding.
    data.services.notifications = scheduler;
    return scheduler;
}

} // namespace lumo
