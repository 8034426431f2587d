#include "scenes/CoinShowerBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/ParticleScript.h"
#include "scenes/PlayWidgets.h"

namespace lumo {

CoinShowerLayer CoinShowerBuilder::Build(SceneObject& particles) {
    // The fountain rises from the lower middle of the screen, where the panels' buttons are.
    SceneObject* fountain = MakeRectObject(particles, "fountain", {0.0f, -260.0f}, {10.0f, 10.0f});
    SceneObject* coin = widgets::Picture(particles, "coin", {}, {40.0f, 40.0f}, "art/rewards/coin-shower.svg");
    coin->SetActive(false);
    SceneObject* banknote =
        widgets::Picture(particles, "banknote", {}, {56.0f, 32.0f}, "art/rewards/banknote-shower.svg");
    banknote->SetActive(false);
    // The showers count their time while this holds coins, so the templates stay outside it.
    SceneObject* coins = MakeStretchedObject(particles, "coins");
    return CoinShowerLayer{particles, *fountain, *coin, *banknote, *coins};
}

ParticleScript& CoinShowerBuilder::Wire(const CoinShowerLayer& showers, SceneObject& moneyCoin) {
    auto* particles = showers.layer.AddComponent<ParticleScript>();
    particles->generatePosition = &showers.fountain;
    particles->particleParent = &showers.coins;
    particles->targetTransform = &moneyCoin;
    particles->coinObject = &showers.coin;
    particles->moneyObject = &showers.banknote;
    return *particles;
}

} // namespace lumo
