#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenHandle.h"
#include "platform/tween/TweenManager.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

namespace lumo {

// What an entry of a world-object tween preset (AnimateManager) animates.
enum class AnimateTipe : int32_t { move = 0, scale = 1, rotate = 2, fade = 3, fadeCanvasGroupUI = 4 };

// What an entry of an interface tween preset (AnimateUIManager) animates.
enum class AnimateUITipe : int32_t {
    move = 0,
    scale = 1,
    rotate = 2,
    fade = 3,
    fadeCanvasGroup = 4,
    color = 5,
    colorOutline = 6,
};

// One entry of an AnimateManager: the layout fills these in.
struct AnimasiUIControl {
    AnimateTipe tipe = AnimateTipe::move;
    Vector3 animateValue{};         // the target; fades use x as the alpha
    bool isPunch = false;           // knock and settle back instead of moving to the value
    bool isReverse = false;         // from the value to the current state (not for punches)
    bool isValueAsAddition = false; // the value adds to the current state (not for punches or fades)
    float duration = 1.0f;          // seconds
    Ease ease = kDefaultEase;
};

// One entry of an AnimateUIManager: the same, with a target colour for the colour kinds.
struct AnimasiControl {
    AnimateUITipe tipe = AnimateUITipe::move;
    Vector3 animateValue{};
    Color colorValue{1.0f, 1.0f, 1.0f, 1.0f}; // target of color and colorOutline
    bool isPunch = false;
    bool isReverse = false;
    bool isValueAsAddition = false;
    float duration = 1.0f;
    Ease ease = kDefaultEase;
};

// The entry whose tween counts as the longest: among equal longest durations the last one.
// Empty when there are no entries.
template <typename Entry>
std::optional<size_t> LongestEntry(const std::vector<Entry>& entries) {
    std::optional<size_t> best;
    float longest = 0.0f;
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].duration >= longest) {
            longest = entries[i].duration;
            best = i;
        }
    }
    return best;
}

// The preset-wide settings every entry's tween takes: endless loops, start delay, auto-kill, ease.
inline void ApplyPresetTiming(TweenHandle& tween, bool loop, LoopType loopType, float delay, bool autoKill,
                              Ease ease) {
    if (loop) tween.SetLoops(-1, loopType);
    tween.SetDelay(delay).SetAutoKill(autoKill).SetEase(ease);
}

// A tween from the current value to `value`, or with `reverse` from `value` back to the current one.
template <typename T>
TweenHandle ToOrFrom(TweenManager& tweens, std::function<T()> get, std::function<void(T)> set, T value,
                     float duration, bool reverse) {
    return reverse ? tweens.From(std::move(get), std::move(set), value, duration)
                   : tweens.To(std::move(get), std::move(set), value, duration);
}

} // namespace lumo
