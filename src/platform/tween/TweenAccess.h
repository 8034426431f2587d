#pragma once
#include "platform/tween/TweenValue.h"

#include <functional>
#include <variant>

namespace lumo {

// The getter and setter a tween reads and writes its value through, for a float, Vector2, Vector3
// or Color. Held by the tween's record in the TweenManager.
class TweenAccess {
public:
    TweenAccess() = default;
    TweenAccess(std::function<float()> get, std::function<void(float)> set);
    TweenAccess(std::function<Vector2()> get, std::function<void(Vector2)> set);
    TweenAccess(std::function<Vector3()> get, std::function<void(Vector3)> set);
    TweenAccess(std::function<Color()> get, std::function<void(Color)> set);

    // True when both a getter and a setter were given.
    bool IsValid() const;
    // Reads the current value (all channels 0 when there is no getter).
    TweenValue Read() const;
    // Hands `value` to the setter, if there is one.
    void Write(const TweenValue& value) const;

private:
    template <class T>
    struct Pair {
        std::function<T()> get;
        std::function<void(T)> set;
    };

    std::variant<std::monostate, Pair<float>, Pair<Vector2>, Pair<Vector3>, Pair<Color>> pair;
};

} // namespace lumo
