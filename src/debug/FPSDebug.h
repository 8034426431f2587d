#pragma once
#include "platform/scene/Component.h"

#include <string>

namespace lumo {

class Label;
class SceneObject;

// The frame-rate read-out: a smoothed frame rate with the highest and lowest seen, written every
// 0.4 s while it is switched on. On the developer panel; the panel's switch calls ToggleFPS.
class FPSDebug : public Component {
public:
    void Start() override;
    void Update() override;
    void ToggleFPS(bool show);

    float currentFps() const { return fps; }
    float highest() const { return highFps; }
    float lowest() const { return lowFps; }
    bool switchedOn() const { return isDebugOn; }

    Label* fpsText = nullptr;          // where the figures are written
    SceneObject* fpsDisplay = nullptr; // the read-out's surface, shown while switched on

private:
    void WriteText();

    float deltaTime = 0.0f;  // smoothed real frame time
    float fps = 0.0f;
    float highFps = 30.0f;
    float lowFps = 30.0f;
    bool isDebugOn = false;
    const std::string fpsHeader = "HiFPS: {0}\nFPS: {1}\nLoFPS: {2}";
};

} // namespace lumo
