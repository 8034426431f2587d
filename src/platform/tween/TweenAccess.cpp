/*
 * Lets one non-template tween record animate four value types. The constructor chosen fixes which
 * Pair the variant holds, and Read and Write visit it to convert between that type and the common
 * TweenValue. A default-constructed access holds monostate, which is how a sequence's record has
 * no value of its own.
 */
#include "platform/tween/TweenAccess.h"

#include <type_traits>
#include <utility>

namespace lumo {

TweenAccess::TweenAccess(std::function<float()> get, std::function<void(float)> set)
    : pair(Pair<float>{std::move(get), std::move(set)}) {}

TweenAccess::TweenAccess(std::function<Vector2()> get, std::function<void(Vector2)> set)
    : pair(Pair<Vector2>{std::move(get), std::move(set)}) {}

TweenAccess::TweenAccess(std::function<Vector3()> get, std::function<void(Vector3)> set)
    : pair(Pair<Vector3>{std::move(get), std::move(set)}) {}

TweenAccess::TweenAccess(std::function<Color()> get, std::function<void(Color)> set)
    : pair(Pair<Color>{std::move(get), std::move(set)}) {}

bool TweenAccess::IsValid() const {
    return std::visit(
        [](const auto& p) {
            // The branch must be `if constexpr`: monostate has no `get` or `set`, so a plain `if`
            // would not compile.
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
                return false;
            } else {
                return static_cast<bool>(p.get) && static_cast<bool>(p.set);
            }
        },
        pair);
}

TweenValue TweenAccess::Read() const {
    return std::visit(
        [](const auto& p) -> TweenValue {
            if constexpr (std::is_same_v<std::decay_t<decltype(p)>, std::monostate>) {
                return {};
            } else {
                // Calling an empty std::function throws, hence the test before the call.
                return p.get ? ToTweenValue(p.get()) : TweenValue{};
            }
        },
        pair);
}

void TweenAccess::Write(const TweenValue& value) const {
    std::visit(
        [&value](const auto& p) {
            using P = std::decay_t<decltype(p)>;
            if constexpr (!std::is_same_v<P, std::monostate>) {
                using T = std::decay_t<decltype(p.get())>;
                // T comes from the getter's return type, so the value is converted to the type
                // this setter takes.
                if (p.set) p.set(FromTweenValue<T>(value));
            }
        },
        pair);
}

} // namespace lumo
