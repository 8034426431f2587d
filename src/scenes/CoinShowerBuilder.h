#pragma once

namespace lumo {

class ParticleScript;
class SceneObject;

// The coin showers' layer: where the fountain rises, the coin and banknote templates and the
// coins in flight.
struct CoinShowerLayer {
    SceneObject& layer;     // play/particles
    SceneObject& fountain;
    SceneObject& coin;
    SceneObject& banknote;
    SceneObject& coins;
};

// Lays out the coin showers that fly over every screen (they end at the header's money) and,
// once the header exists, puts their controller on the layer.
class CoinShowerBuilder {
public:
    static CoinShowerLayer Build(SceneObject& particles);
    static ParticleScript& Wire(const CoinShowerLayer& showers, SceneObject& moneyCoin);
};

} // namespace lumo
