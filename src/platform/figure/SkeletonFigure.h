#pragma once
#include "platform/Color.h"
#include "platform/scene/Component.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/Skeleton.h"
#include "platform/ui/Drawable.h"

#include <memory>
#include <string_view>
#include <vector>

namespace lumo {

// An animated skeletal figure on a scene object: it poses its skeleton every frame from its
// animation tracks and draws the parts in slot order at the object's transform. Its object owns it;
// the skeleton data is shared between every figure of the same kind.
class SkeletonFigure : public Component, public Drawable {
public:
    // Takes the figure's data (null: an empty figure that draws nothing).
    void SetData(std::shared_ptr<const SkeletonData> skeletonData);
    const std::shared_ptr<const SkeletonData>& data() const { return skeletonData; }

    bool SetSkin(std::string_view name);
    std::shared_ptr<TrackEntry> SetAnimation(int track, std::string_view name, bool loop);
    std::shared_ptr<TrackEntry> AddAnimation(int track, std::string_view name, bool loop, float delay = 0.0f);
    void ClearTracks();
    bool HasAnimation(std::string_view name) const;
    void SetFlipX(bool flip);
    bool flipX() const;

    Color color;                // tint over every part
    float timeScale = 1.0f;     // animation speed
    bool unscaledTime = false;  // animate on real time (while the game is paused)

    Skeleton* skeleton() { return pose.get(); }
    AnimationState* state() { return animation.get(); }

    void Update() override;
    void Draw(const DrawContext& context) override;

private:
    void Pose();

    std::shared_ptr<const SkeletonData> skeletonData;
    std::unique_ptr<Skeleton> pose;
    std::unique_ptr<AnimationState> animation;
    std::vector<DrawItem> drawList; // reused every frame
};

} // namespace lumo
