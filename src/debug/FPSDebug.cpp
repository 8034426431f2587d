#include "debug/FPSDebug.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"
#include "platform/ui/Label.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace lumo {
namespace {

constexpr float kWriteInterval = 0.4f; // seconds between two writes of the text
constexpr float kSmoothing = 0.1f;     // share of the way toward this frame's time

std::string Whole(float value) {
    if (!std::isfinite(value)) return "0";
    return std::to_string(static_cast<long long>(value));
}

// The header with its three places filled in order.
std::string Fill(std::string_view header, const std::string (&values)[3]) {
    std::string out(header);
    for (int i = 0; i < 3; ++i) {
        const std::string place = "{" + std::to_string(i) + "}";
        const size_t at = out.find(place);
        if (at != std::string::npos) out.replace(at, place.size(), values[i]);
    }
    return out;
}

} // namespace

void FPSDebug::Start() {
    if (fpsDisplay != nullptr) fpsDisplay->SetActive(isDebugOn);
    InvokeRepeating([this] { WriteText(); }, 0.0f, kWriteInterval);
}

void FPSDebug::Update() {
    deltaTime += (time().unscaledDeltaTime - deltaTime) * kSmoothing;
    // A frame of no time (the first, a paused driver) has no rate.
    if (deltaTime <= 0.0f) return;
    fps = 1.0f / deltaTime;
    highFps = std::max(highFps, fps);
    lowFps = std::min(lowFps, fps);
}

void FPSDebug::ToggleFPS(bool show) {
    isDebugOn = show;
    if (fpsDisplay != nullptr) fpsDisplay->SetActive(show);
}

void FPSDebug::WriteText() {
    if (!isDebugOn || fpsText == nullptr) return;
    const std::string values[3] = {Whole(highFps), Whole(fps), Whole(lowFps)};
    fpsText->SetText(Fill(fpsHeader, values));
}

} // namespace lumo
