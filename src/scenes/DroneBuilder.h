#pragma once
#include <vector>

namespace lumo {

class Button;
class CurrencyDisplay;
class DeviceStatus;
class DiamondManager;
class DroneManager;
class Label;
class MobileAdsScript;
class ParticleScript;
class PopUpItem;
class PopUpManager;
class SceneObject;
class VideoAdsManager;
struct DroneRecord;
struct PopUpStacks;
struct RewardNotices;

// One drone: the carrier that flies and the picture on it that takes the tap.
struct DroneFlight {
    SceneObject& carrier;
    SceneObject& image;
    Button& tap;
};

// The drones over the tower, what a tap won, and the advertisement offer panel.
struct DroneScreens {
    SceneObject& layer;             // play/drones
    std::vector<DroneFlight> drones; // by kind: 0, 1 money, 2 diamond, 3, 4 advertisement
    CurrencyDisplay& moneyText;
    Label& diamondText;
    SceneObject& stars;
    SceneObject& star;              // the burst's template
    PopUpItem& panel;               // on the global stack
    CurrencyDisplay& adsReward;
    Button& watch;
    Button& decline;
};

struct DroneInputs {
    const DroneScreens& screens;
    const DroneRecord* record;      // null: the drone keeps its shipped values
    SceneObject& root;              // the screen canvas; its width sets the flight
    const PopUpStacks& stacks;
    const RewardNotices& notices;
    DiamondManager& diamondCounter; // the header's
    ParticleScript& particles;
    DeviceStatus& device;
    MobileAdsScript& mobileAds;
    VideoAdsManager& videoAds;
};

// Lays out the drones that fly across the tower (five kinds, each on a carrier that does the
// flying), the floating reward texts and the offer panel of the advertisement drones, and wires
// the drone's controller on its layer (always shown: the schedule runs under every screen).
class DroneBuilder {
public:
    static DroneScreens Build(SceneObject& dronesLayer, SceneObject& rewardsLayer, PopUpManager& globalPopUp);
    static DroneManager& Wire(const DroneInputs& in);
};

} // namespace lumo
