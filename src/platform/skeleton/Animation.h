#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/skeleton/Curve.h"

#include <string>
#include <vector>

namespace lumo {

class Skeleton;

// One key of a timeline: the value at `time` and how it eases towards the next key.
template <typename Value>
struct Keyframe {
    float time = 0.0f; // seconds from the animation's start
    Value value{};
    Curve curve;       // ignored by attachment keys, which always step
};

// What a timeline drives; a bone or slot may be keyed by one timeline of each kind.
enum class TimelineKind { Rotate, Translate, Scale, Attachment, Color };

// Degrees added to the bone's setup rotation.
struct RotateTimeline {
    int bone = 0;
    std::vector<Keyframe<float>> keys;
};

// Translate: units added to the bone's setup position. Scale: factors multiplied into its setup scale.
struct Vector2Timeline {
    int bone = 0;
    std::vector<Keyframe<Vector2>> keys;
};

// The slot shows the named attachment (an index into SkeletonData's attachment names; -1 hides it).
struct AttachmentTimeline {
    int slot = 0;
    std::vector<Keyframe<int>> keys;
};

// The slot's colour replaces its setup colour.
struct ColorTimeline {
    int slot = 0;
    std::vector<Keyframe<Color>> keys;
};

// A named, keyframed animation of one skeleton's bones and slots. Read from the skeleton file and
// owned by its SkeletonData; sampling it changes a Skeleton's pose.
class Animation {
public:
    const std::string& Name() const { return name; }
    // The time of its last key, in seconds; 0 for an animation without keys.
    float Duration() const { return duration; }

    // Poses `skeleton` as the animation stands at `time` (clamped to 0..Duration), blended over
    // the current pose by `alpha` (1 = replace). Attachment keys switch once alpha reaches 0.5.
    void Apply(Skeleton& skeleton, float time, float alpha = 1.0f) const;
    // The same, but timelines whose target `other` also keys use `sharedAlpha`: how a crossfade
    // keeps the outgoing animation under the incoming one where both key the same thing.
    void ApplyUnder(Skeleton& skeleton, float time, float alpha, float sharedAlpha, const Animation& other) const;

    // True when a timeline of this kind keys that bone (Rotate, Translate, Scale) or slot.
    bool Keys(TimelineKind kind, int target) const;

    // Sets `duration` from the keys; the reader calls it once the timelines are filled in.
    void ComputeDuration();

    std::string name;
    float duration = 0.0f;
    std::vector<RotateTimeline> rotates;
    std::vector<Vector2Timeline> translates;
    std::vector<Vector2Timeline> scales;
    std::vector<AttachmentTimeline> attachments;
    std::vector<ColorTimeline> colors;

private:
    // `alphaFor(kind, target)` gives each timeline's weight.
    template <typename AlphaFor>
    void ApplyWith(Skeleton& skeleton, float time, AlphaFor alphaFor) const;
    template <typename AlphaFor>
    void ApplyBones(Skeleton& skeleton, float time, AlphaFor alphaFor) const;
    template <typename AlphaFor>
    void ApplySlots(Skeleton& skeleton, float time, AlphaFor alphaFor) const;
};

// A timeline's value at `time`: the first key's before it, the last key's after it, eased between.
float SampleKeys(const std::vector<Keyframe<float>>& keys, float time);
Vector2 SampleKeys(const std::vector<Keyframe<Vector2>>& keys, float time);
Color SampleKeys(const std::vector<Keyframe<Color>>& keys, float time);
// Attachment keys step: the value of the last key at or before `time` (the first key's before it).
int SampleKeys(const std::vector<Keyframe<int>>& keys, float time);

Color LerpColor(Color a, Color b, float t);

} // namespace lumo
