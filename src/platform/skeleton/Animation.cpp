/*
 * Samples keyframed timelines and blends the results into a skeleton's pose. Apply and ApplyUnder
 * both go through ApplyWith, which clamps the time and poses bones first, then slots; they differ
 * only in the function that gives each timeline its weight. Bone targets are built from the setup
 * pose while the blend starts from the current pose, so several animations can be applied one
 * after another. The duration must have been computed from the keys before anything is applied,
 * because it is the upper limit of the clamp.
 */
#include "platform/skeleton/Animation.h"

#include "platform/skeleton/Skeleton.h"

#include <algorithm>

namespace lumo {
namespace {

// The key after the one in force at `time`, which must lie strictly inside the keys' span.
template <typename Value>
typename std::vector<Keyframe<Value>>::const_iterator NextKey(const std::vector<Keyframe<Value>>& keys, float time) {
    // With several keys at the same time this skips past all of them, so the key before the result
    // is the last of the group. For keys at 0, 1, 1 and 2, time 1 gives the key at 2.
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const Keyframe<Value>& key) { return t < key.time; });
}

// The two end checks leave only times with a key on either side, which is what makes stepping back
// from the next key valid.
template <typename Value, typename Blend>
Value SampleEased(const std::vector<Keyframe<Value>>& keys, float time, Blend blend) {
    if (keys.empty()) return Value{};
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    const auto next = NextKey(keys, time);
    const Keyframe<Value>& from = *(next - 1);
    // Never divides by zero: the next key is strictly later than `time`, and `from` is not. Keys
    // at 1 and 3 sampled at 1.5 give 0.25, which the curve of the earlier key then eases.
    const float fraction = (time - from.time) / (next->time - from.time);
    return blend(from.value, next->value, from.curve.Evaluate(fraction));
}

template <typename Timeline>
bool AnyKeys(const std::vector<Timeline>& timelines, int bone) {
    return std::any_of(timelines.begin(), timelines.end(), [bone](const Timeline& t) { return t.bone == bone; });
}

template <typename Timeline>
bool AnySlotKeys(const std::vector<Timeline>& timelines, int slot) {
    return std::any_of(timelines.begin(), timelines.end(), [slot](const Timeline& t) { return t.slot == slot; });
}

// Relies on keys being sorted by time, as the sampling does. Starting from 0 keeps the result from
// going negative, so it can serve as the upper bound of a clamp.
template <typename Keys>
float LastKeyTime(const Keys& timelines) {
    float last = 0.0f;
    for (const auto& timeline : timelines) {
        if (!timeline.keys.empty()) last = std::max(last, timeline.keys.back().time);
    }
    return last;
}

} // namespace

Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}

float SampleKeys(const std::vector<Keyframe<float>>& keys, float time) {
    return SampleEased(keys, time, [](float a, float b, float t) { return Lerp(a, b, t); });
}

Vector2 SampleKeys(const std::vector<Keyframe<Vector2>>& keys, float time) {
    return SampleEased(keys, time, [](Vector2 a, Vector2 b, float t) { return Lerp(a, b, t); });
}

Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time) {
    return SampleEased(keys, time, LerpColor);
}

int SampleKeys(const std::vector<Keyframe<int>>& keys, float time) {
    // No keys means no attachment: -1 hides the slot.
    if (keys.empty()) return -1;
    if (time <= keys.front().time) return keys.front().value;
    // At or past the last key the search returns the end, and one step back is still the last key,
    // so no separate check is needed.
    return (NextKey(keys, time) - 1)->value;
}

void Animation::ComputeDuration() {
    duration = std::max({LastKeyTime(rotates), LastKeyTime(translates), LastKeyTime(scales),
                         LastKeyTime(attachments), LastKeyTime(colors)});
}

// Looks only at the target index; a timeline with an empty key list still counts as keying it.
bool Animation::Keys(TimelineKind kind, int target) const {
    switch (kind) {
    case TimelineKind::Rotate: return AnyKeys(rotates, target);
    case TimelineKind::Translate: return AnyKeys(translates, target);
    case TimelineKind::Scale: return AnyKeys(scales, target);
    case TimelineKind::Attachment: return AnySlotKeys(attachments, target);
    case TimelineKind::Color: return AnySlotKeys(colors, target);
    }
    return false;
}

template <typename AlphaFor>
void Animation::ApplyWith(Skeleton& skeleton, float time, AlphaFor alphaFor) const {
    // Until ComputeDuration has run, the duration is 0 and every time lands on the start.
    const float t = std::clamp(time, 0.0f, duration);
    ApplyBones(skeleton, t, alphaFor);
    ApplySlots(skeleton, t, alphaFor);
}

// Indices come from this animation's own file; on a skeleton of another file, timelines past its
// ends are skipped.
template <typename AlphaFor>
void Animation::ApplyBones(Skeleton& skeleton, float t, AlphaFor alphaFor) const {
    const std::vector<BoneData>& setup = skeleton.Data().Bones();
    const int boneCount = skeleton.BoneCount();
    for (const RotateTimeline& line : rotates) {
        if (line.bone >= boneCount) continue;
        BonePose& pose = skeleton.Bone(line.bone);
        // Keys are offsets from the setup rotation, not from the current pose, so applying again
        // does not add up. With setup 30, key 20 and a current 30, the target is 50 and a weight
        // of 0.5 gives 40.
        const float target = setup[static_cast<size_t>(line.bone)].rotation + SampleKeys(line.keys, t);
        pose.rotation = Lerp(pose.rotation, target, alphaFor(TimelineKind::Rotate, line.bone));
    }
    for (const Vector2Timeline& line : translates) {
        if (line.bone >= boneCount) continue;
        BonePose& pose = skeleton.Bone(line.bone);
        const BoneData& bone = setup[static_cast<size_t>(line.bone)];
        const Vector2 target = Vector2{bone.x, bone.y} + SampleKeys(line.keys, t);
        const float a = alphaFor(TimelineKind::Translate, line.bone);
        pose.x = Lerp(pose.x, target.x, a);
        pose.y = Lerp(pose.y, target.y, a);
    }
    for (const Vector2Timeline& line : scales) {
        if (line.bone >= boneCount) continue;
        BonePose& pose = skeleton.Bone(line.bone);
        const BoneData& bone = setup[static_cast<size_t>(line.bone)];
        const Vector2 factor = SampleKeys(line.keys, t);
        const float a = alphaFor(TimelineKind::Scale, line.bone);
        // The factor multiplies the setup scale: a setup of 2 and a key of 1.5 aim for 3.
        pose.scaleX = Lerp(pose.scaleX, bone.scaleX * factor.x, a);
        pose.scaleY = Lerp(pose.scaleY, bone.scaleY * factor.y, a);
    }
}

template <typename AlphaFor>
void Animation::ApplySlots(Skeleton& skeleton, float t, AlphaFor alphaFor) const {
    const int slotCount = skeleton.SlotCount();
    for (const AttachmentTimeline& line : attachments) {
        if (line.slot >= slotCount) continue;
        // An index cannot be blended, so below half weight the slot keeps what it already shows.
        // In a crossfade the incoming attachment therefore appears halfway through.
        if (alphaFor(TimelineKind::Attachment, line.slot) >= 0.5f) {
            skeleton.Slot(line.slot).attachment = SampleKeys(line.keys, t);
        }
    }
    for (const ColorTimeline& line : colors) {
        if (line.slot >= slotCount) continue;
        SlotPose& pose = skeleton.Slot(line.slot);
        pose.color = LerpColor(pose.color, SampleKeys(line.keys, t), alphaFor(TimelineKind::Color, line.slot));
    }
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    ApplyWith(skeleton, time, [alpha](TimelineKind, int) { return alpha; });
}

// The weight is chosen for each timeline separately, so one bone may use `sharedAlpha` for its
// rotation and `alpha` for its scale when `other` keys only the rotation.
void Animation::ApplyUnder(Skeleton& skeleton, float time, float alpha, float sharedAlpha, const Animation& other) const {
    ApplyWith(skeleton, time, [&](TimelineKind kind, int target) {
        return other.Keys(kind, target) ? sharedAlpha : alpha;
    });
}

} // namespace lumo
