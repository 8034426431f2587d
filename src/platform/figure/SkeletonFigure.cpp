/*
 * Connects a skeleton and its animation state to a scene object. Each Update advances the tracks
 * and rebuilds the draw list through Pose, and Draw only transforms and tints that list, so it can
 * run without changing the figure. The skeleton and the animation state are created together by
 * SetData; the setters call it with null when used first, which gives them an empty figure to work
 * on.
 */
#include "platform/figure/SkeletonFigure.h"

#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/Time.h"

#include <string>

namespace lumo {

// Builds a new skeleton and animation state, so the skin, flip and tracks set earlier are lost;
// set them after this call.
void SkeletonFigure::SetData(std::shared_ptr<const SkeletonData> data) {
    skeletonData = data ? std::move(data) : SkeletonData::Empty();
    pose = std::make_unique<Skeleton>(skeletonData);
    animation = std::make_unique<AnimationState>(skeletonData);
    Pose();
}

bool SkeletonFigure::SetSkin(std::string_view name) {
    if (!pose) SetData(nullptr);
    const bool ok = pose->SetSkin(name);
    Pose();
    return ok;
}

std::shared_ptr<TrackEntry> SkeletonFigure::SetAnimation(int track, std::string_view name, bool loop) {
    if (!animation) SetData(nullptr);
    // The draw list is not rebuilt here; the new animation shows from the next Update.
    return animation->SetAnimation(track, name, loop);
}

std::shared_ptr<TrackEntry> SkeletonFigure::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    if (!animation) SetData(nullptr);
    return animation->AddAnimation(track, name, loop, delay);
}

void SkeletonFigure::ClearTracks() {
    if (animation) animation->ClearTracks();
}

bool SkeletonFigure::HasAnimation(std::string_view name) const { return animation && animation->HasAnimation(name); }

void SkeletonFigure::SetFlipX(bool flip) {
    if (!pose) SetData(nullptr);
    pose->SetFlipX(flip);
    Pose();
}

bool SkeletonFigure::flipX() const { return pose && pose->FlipX(); }

void SkeletonFigure::Update() {
    if (!animation) return;
    const Time& t = time();
    // timeScale is a public field, so it is passed on every frame to pick up changes.
    animation->SetTimeScale(timeScale);
    animation->Update(unscaledTime ? t.unscaledDeltaTime : t.deltaTime);
    Pose();
}

void SkeletonFigure::Pose() {
    if (!pose || !animation) return;
    // The order matters: the animation sets the pose, world transforms follow from it, and the
    // draw list is made from those.
    animation->Apply(*pose);
    pose->UpdateWorldTransforms();
    pose->DrawList(drawList);
}

void SkeletonFigure::Draw(const DrawContext& context) {
    const Affine2D toWorld = object().LocalToWorld();
    for (const DrawItem& item : drawList) {
        // The figure's corners run top-left, top-right, bottom-right, bottom-left; the renderer wants
        // lower-left, upper-left, upper-right, lower-right.
        const std::array<Vector2, 4> corners{toWorld.Apply(item.corners[3]), toWorld.Apply(item.corners[0]),
                                             toWorld.Apply(item.corners[1]), toWorld.Apply(item.corners[2])};
        // Tints multiply per channel; the context's alpha fades only the alpha: 0.5 * 1 * 0.5
        // gives 0.25.
        Color tint{item.color.r * color.r, item.color.g * color.g, item.color.b * color.b,
                   item.color.a * color.a * context.alpha};
        context.renderer.DrawImage(std::string(item.image), corners, tint);
    }
}

} // namespace lumo
