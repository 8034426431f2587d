#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Floor;
class FloorManager;
class Label;
class SceneObject;

// One floor's debug read-out: how its revenue and its cycle time are made up of the base values,
// the multipliers and the star bonus. On the floor's debug object; shown only in debug mode.
class MultiplierDebug : public Component {
public:
    void Start() override;
    void Update() override;
    void ToggleDebug(bool on);

    // The two texts for `floor`, as the read-out shows them.
    static std::string RevenueText(const Floor& floor);
    static std::string SpeedText(const Floor& floor);

    SceneObject* debugDisplay = nullptr; // shown while debug is on
    Label* revenue = nullptr;
    Label* speed = nullptr;
    FloorManager* floorManager = nullptr;

private:
    void Refill();
};

} // namespace lumo
