#include "presentation/ParticleScript.h"

#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "presentation/SfxManager.h"

namespace lumo {
namespace {

constexpr float kCoinChance = 0.75f;       // the rest of the draws are banknotes
constexpr float kCoinScaleMin = 0.3f;      // coins are small pictures...
constexpr float kCoinScaleMax = 0.6f;
constexpr float kBanknoteScaleMin = 1.0f;  // ...banknotes are drawn about their own size
constexpr float kBanknoteScaleMax = 1.25f;
constexpr float kMaxTiltDegrees = 45.0f;
// Fountain coins sway between these x values about the middle: 0.75 of the authored scene's
// world units, 128 canvas units each, so the sway shows on the canvas.
constexpr float kSwayX = 0.75f * 128.0f;
constexpr float kSwayShare = 0.25f;        // one sway leg lasts this share of the flight
constexpr float kFadeStartShare = 0.9f;    // drone coins fade in the last tenth of their flight
constexpr Vector3 kFountainOffset{0.0f, -1.0f, 0.0f}; // just under the spawn point

} // namespace

int32_t ParticleScript::ParticleCount(float length, float flight, float interval) {
    // The division stays in 32-bit floats on purpose: the counts the showers were tuned with
    // (2 coins for 0.5 s, 13 for 1 s) come out of exactly this rounding.
    const float steps = (length - flight) / interval;
    return static_cast<int32_t>(steps) + 1;
}

void ParticleScript::StartGenerateParticle(float dur) {
    PlayProfitSound(dur);
    SetUpShower(dur);
    StartRoutine(GenerateParticle(ShowerKind::Fountain, {}));
}

void ParticleScript::StartGenerateDroneParticle(Vector3 pos, float dur) {
    PlayProfitSound(dur);
    SetUpShower(dur);
    StartRoutine(GenerateParticle(ShowerKind::Drone, pos));
}

void ParticleScript::Update() {
    const bool hasCoins = particleParent != nullptr && !particleParent->children().empty();
    if (hasCoins || isGenerating) elapsedTime += time().deltaTime;
}

void ParticleScript::SetUpShower(float dur) {
    elapsedTime = 0.0f;
    const float flight = tweenDuration;
    fadeDelayConst = flight * kFadeStartShare;
    if (!isDebug) totalDuration = dur;
    isGenerating = true;
    totalParticle = ParticleCount(totalDuration, flight, delayBetweenParticle);
}

Routine ParticleScript::GenerateParticle(ShowerKind kind, Vector3 pos) {
    // The count is read afresh at every coin: a shower started meanwhile changes it for this one too.
    for (int32_t i = 0; i < totalParticle; ++i) {
        CreateParticle(kind, pos);
        if (i + 1 == totalParticle) {
            isGenerating = false;
            co_return;
        }
        co_await WaitSeconds(delayBetweenParticle);
    }
}

void ParticleScript::CreateParticle(ShowerKind kind, Vector3 pos) {
    const bool isCoin = Uniform(0.0f, 1.0f) < kCoinChance;
    const SceneObject* source = isCoin ? coinObject : moneyObject;
    const float scale = isCoin ? Uniform(kCoinScaleMin, kCoinScaleMax) : Uniform(kBanknoteScaleMin, kBanknoteScaleMax);
    if (source == nullptr || particleParent == nullptr) return;
    SceneObject* coin = CopyTemplate(*source, *particleParent);
    if (kind == ShowerKind::Fountain) {
        const Vector3 spawn = generatePosition != nullptr ? generatePosition->localPosition() : Vector3{};
        coin->SetLocalPosition(spawn + kFountainOffset);
    } else {
        const float dx = Uniform(-positionModifier, positionModifier);
        const float dy = Uniform(-positionModifier, positionModifier);
        coin->SetLocalPosition(pos + Vector3{dx, dy, 0.0f});
    }
    coin->SetLocalScale({scale, scale, scale});
    coin->SetLocalRotation(Uniform(-kMaxTiltDegrees, kMaxTiltDegrees));
    if (kind == ShowerKind::Fountain) {
        AnimateFountainParticle(*coin, scale);
    } else {
        AnimateDroneParticle(*coin, scale);
    }
}

SceneObject* ParticleScript::CopyTemplate(const SceneObject& source, SceneObject& parent) {
    SceneObject* coin = parent.AddChild(source.name());
    if (const RectTransform* shape = source.rect()) {
        RectTransform& copy = coin->MakeRect();
        copy.pivot = shape->pivot;
        copy.sizeDelta = source.RectSize();
    }
    // The copy starts where the template is in the world, whatever its new parent.
    coin->SetPosition(source.position());
    coin->SetLocalRotation(source.localRotation());
    coin->SetLocalScale(source.localScale());
    if (const Image* picture = source.GetComponent<Image>()) {
        Image* image = coin->AddComponent<Image>(picture->sprite());
        image->SetColor(picture->color());
        image->preserveAspect = picture->preserveAspect;
        // Coins fly over buttons; they must never swallow a tap.
        image->raycastTarget = false;
    }
    coin->SetActive(true);
    return coin;
}

void ParticleScript::AnimateFountainParticle(SceneObject& coin, float scale) {
    const float flight = tweenDuration;
    const float targetY = targetTransform != nullptr ? targetTransform->position().y : coin.position().y;
    SceneObject* const self = &coin;
    SceneTweens::MoveY(coin, targetY, flight).SetEase(Ease::Linear).SetUpdate(true).OnComplete([self] {
        self->Destroy();
    });
    SceneTweens::MoveX(coin, Uniform(-kSwayX, kSwayX), flight * kSwayShare)
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Yoyo)
        .SetUpdate(true);
    SceneTweens::Scale(coin, scale * scaleModifierConst, flight).SetEase(Ease::InBack).SetUpdate(true);
}

void ParticleScript::AnimateDroneParticle(SceneObject& coin, float scale) {
    const float flight = tweenDuration;
    const float fadeDelay = fadeDelayConst;
    const Vector3 target = targetTransform != nullptr ? targetTransform->position() : coin.position();
    SceneObject* const self = &coin;
    SceneTweens::Move(coin, target, flight).SetEase(Ease::Linear).SetUpdate(true).OnComplete([self] {
        self->Destroy();
    });
    SceneTweens::Scale(coin, scale * scaleModifierConst, flight).SetEase(Ease::InBack).SetUpdate(true);
    if (Image* image = coin.GetComponent<Image>()) {
        UiTweens::Fade(*image, 0.0f, flight - fadeDelay).SetDelay(fadeDelay).SetUpdate(true);
    }
}

float ParticleScript::Uniform(float low, float high) {
    std::uniform_real_distribution<float> draw(low, high);
    return draw(random);
}

void ParticleScript::PlayProfitSound(float dur) const {
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayProfitSfx(dur);
}

} // namespace lumo
