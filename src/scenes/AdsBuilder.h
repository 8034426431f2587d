#pragma once
#include <functional>

namespace lumo {

class AdsLoader;
class DeviceStatus;
class GameEvent;
class MobileAdsScript;
class SceneEvents;
class SceneObject;
class TowerManager;
class VideoAdsManager;
struct PlayServices;

struct AdsInputs {
    SceneObject& holder;     // the services object
    const PlayServices& play; // the program's ad networks, device and advertising settings
    TowerManager& tower;     // raises pause, resume and the money refresh
    // Listens to the diamonds-short event, once it exists and before the ad layer is made.
    std::function<void(GameEvent& shortage)> listenForShortage;
};

// The game's events and the advertisement layer the rewards and the renovation ask.
struct AdsHandles {
    GameEvent& resume;          // the tower came back from a pause
    GameEvent& diamondsShort;   // someone found the diamonds short
    MobileAdsScript& mobileAds; // the primary network's adapter
    VideoAdsManager& videoAds;  // the second network's manager
    DeviceStatus& device;       // network reachability: the program's or the desktop's answers
    SceneEvents& events;        // every game and ad-channel event, on the services object
    AdsLoader& loader;          // routes the networks' outcomes to the feature that asked
};

// Puts the game's events on the services object, then the primary adapter, the second network's
// manager and the loader that routes outcomes to the feature that asked, over the program's
// networks or the built-in test network.
class AdsBuilder {
public:
    static AdsHandles Build(const AdsInputs& in);
};

} // namespace lumo
