#include "presentation/StarBurst.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "presentation/ParticleScript.h"

#include <cmath>
#include <numbers>

namespace lumo {

void StarBurst::Play() {
    if (starObject == nullptr || starCount <= 0) return;
    // Evenly spread, with the whole ring turned by chance so two bursts never look alike.
    std::uniform_real_distribution<float> turn(0.0f, 360.0f);
    const float offset = turn(random);
    const float step = 360.0f / static_cast<float>(starCount);
    for (int32_t i = 0; i < starCount; ++i) LaunchStar(offset + step * static_cast<float>(i));
}

void StarBurst::LaunchStar(float angleDegrees) {
    SceneObject* star = ParticleScript::CopyTemplate(*starObject, object());
    star->SetLocalPosition({0.0f, 0.0f, 0.0f});
    star->SetLocalScale({startScale, startScale, startScale});
    star->SetLocalRotation(angleDegrees);
    const float radians = angleDegrees * std::numbers::pi_v<float> / 180.0f;
    const Vector3 end{std::cos(radians) * distance, std::sin(radians) * distance, 0.0f};
    SceneObject* const self = star;
    // Rewards run on real time, so the burst plays on while the game's clock is slowed.
    SceneTweens::MoveLocal(*star, end, burstDuration).SetEase(Ease::OutQuad).SetUpdate(true).OnComplete([self] {
        self->Destroy();
    });
    SceneTweens::Scale(*star, 0.0f, burstDuration).SetEase(Ease::InQuad).SetUpdate(true);
    if (Image* image = star->GetComponent<Image>()) UiTweens::Fade(*image, 0.0f, burstDuration).SetUpdate(true);
}

} // namespace lumo
