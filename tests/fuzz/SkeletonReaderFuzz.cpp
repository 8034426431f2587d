// Feeds arbitrary bytes to the skeleton file reader. Whatever it accepts must also pose, animate
// and draw without a fault: the figures trust the tables the reader filled in.
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/skeleton/SkeletonData.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Plays each animation for a moment, past its end, so keys and curves are all read.
void PlayEveryAnimation(const std::shared_ptr<const lumo::SkeletonData>& data) {
    lumo::Skeleton skeleton(data);
    (void)skeleton.SetSkin("default");
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransforms();
    (void)skeleton.DrawList();
    for (const auto& animation : data->Animations()) {
        lumo::AnimationState state(data);
        (void)state.SetAnimation(0, animation.Name(), true);
        for (const float step : {0.0f, 0.37f, 5.0f}) {
            state.Update(step);
            state.Apply(skeleton);
            skeleton.UpdateWorldTransforms();
            (void)skeleton.DrawList();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto skeleton = lumo::SkeletonData::Parse(text, &error);
    if (!skeleton) {
        if (error.empty()) std::abort();
        return 0;
    }
    PlayEveryAnimation(skeleton);
    return 0;
}
