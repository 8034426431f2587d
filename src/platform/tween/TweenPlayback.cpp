// The TweenManager's playback: taking tweens through their delay, loops and end, and showing each
// point in time through the setter.
#include "platform/tween/TweenManager.h"

#include "platform/tween/Vibration.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// A frame that jumps over more loop ends than this (a tiny loop that runs for ever, after a stall)
// reports only the last ones; the value lands in the same place either way.
constexpr int64_t kMaxLoopEndsPerStep = 64;

} // namespace

void TweenManager::Advance(uint64_t id, float delta) {
    TweenRecord* r = Find(id);
    if (r == nullptr || r->paused || r->parent != 0) return;
    if (r->backwards) {
        AdvanceBackward(id, delta);
        return;
    }
    if (r->kept) return;
    if (!r->touched) {
        r->touched = true;
        ResolveFrom(id);
        if ((r = Find(id)) == nullptr) return;
    }
    r->elapsed += static_cast<double>(delta);
    if (!r->started) {
        if (r->elapsed < static_cast<double>(r->delay)) return;
        if (!StartRecord(id)) return;
    }
    if (PlayTo(id, r->elapsed - static_cast<double>(r->delay))) Arrive(id);
}

void TweenManager::AdvanceBackward(uint64_t id, float delta) {
    TweenRecord* r = Find(id);
    // Nothing has been shown yet, so there is nothing to take back.
    if (!r->started || r->position < 0.0) return;
    const double to = std::max(0.0, r->position - static_cast<double>(delta));
    r->elapsed = static_cast<double>(r->delay) + to;
    if (to > 0.0) {
        PlayTo(id, to);
        return;
    }
    // The very start: the first loop's first point (a tween of no length would otherwise show its end).
    r->position = 0.0;
    if (!ShowLoopPoint(id, 0, 0.0) || !Fire(id, &TweenRecord::onUpdate)) return;
    if ((r = Find(id)) != nullptr) r->paused = true;
}

void TweenManager::Arrive(uint64_t id) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return;
    if (r->autoKill) {
        Finish(id);
        return;
    }
    // Held before OnComplete runs, so the callback may already turn it back.
    r->kept = true;
    Fire(id, &TweenRecord::onComplete);
}

void TweenManager::ResolveFrom(uint64_t id) {
    TweenRecord* r = Find(id);
    if (r == nullptr || r->resolved) return;
    if (r->kind == TweenKind::Sequence) {
        for (size_t i = 0; i < r->entries.size(); ++i) ResolveFrom(r->entries[i].child);
        return;
    }
    if (r->kind != TweenKind::From) return;
    const TweenValue current = r->access.Read();
    // The getter is the caller's code too, and may have ended the tween.
    if (Find(id) == nullptr) return;
    r->start = r->relative ? current + r->given : r->given;
    r->change = current - r->start;
    r->resolved = true;
    r->access.Write(r->start);
}

bool TweenManager::StartRecord(uint64_t id) {
    ResolveStart(id);
    TweenRecord* r = Find(id);
    if (r == nullptr) return false;
    r->started = true;
    r->position = -1.0;
    r->timeline = -1.0;
    r->shownLoop = -1;
    return Fire(id, &TweenRecord::onStart);
}

void TweenManager::ResolveStart(uint64_t id) {
    TweenRecord* r = Find(id);
    if (r == nullptr || r->resolved) return;
    if (r->kind == TweenKind::Sequence) {
        r->resolved = true;
        return;
    }
    if (r->kind == TweenKind::From) {
        ResolveFrom(id);
        return;
    }
    const TweenValue current = r->access.Read();
    if (Find(id) == nullptr) return;
    r->start = current;
    if (r->kind == TweenKind::To) {
        r->change = r->relative ? r->given : r->given - current;
    } else {
        r->change = r->given; // the punch or the strength
    }
    r->resolved = true;
}

bool TweenManager::PlayTo(uint64_t id, double position) {
    TweenRecord* r = Find(id);
    if (r == nullptr) return false;
    const double total = LoopsLength(*r);
    const double to = std::clamp(position, 0.0, total);
    const bool fresh = r->position < 0.0;
    const double from = fresh ? 0.0 : r->position;
    r->position = to;
    const bool shown = (fresh || to >= from) ? PlayForward(id, from, to, fresh) : PlayBackward(id, to);
    if (!shown || !Fire(id, &TweenRecord::onUpdate)) return false;
    return to >= total;
}

bool TweenManager::PlayForward(uint64_t id, double from, double to, bool fresh) {
    const TweenRecord& r = *Find(id);
    const int64_t doneBefore = fresh ? 0 : LoopsDone(r, from);
    const int64_t doneAfter = LoopsDone(r, to);
    const double duration = static_cast<double>(r.duration);
    for (int64_t loop = std::max(doneBefore, doneAfter - kMaxLoopEndsPerStep); loop < doneAfter; ++loop) {
        if (!ShowLoopPoint(id, loop, 1.0)) return false;
        if (!Fire(id, &TweenRecord::onStepComplete)) return false;
    }
    // Exactly on the end of a loop (the last one included), that end is what shows; the loop above
    // may just have shown it.
    if (doneAfter > 0 && to <= static_cast<double>(doneAfter) * duration) {
        return doneAfter > doneBefore || ShowLoopPoint(id, doneAfter - 1, 1.0);
    }
    return ShowLoopPoint(id, doneAfter, AlongLoop(r, doneAfter, to));
}

bool TweenManager::PlayBackward(uint64_t id, double to) {
    const TweenRecord& r = *Find(id);
    const int64_t loop = std::min(LoopsDone(r, to), LoopCount(r) - 1);
    return ShowLoopPoint(id, loop, AlongLoop(r, loop, to));
}

double TweenManager::AlongLoop(const TweenRecord& r, int64_t loop, double position) {
    if (r.duration <= 0.0f) return 1.0;
    const double duration = static_cast<double>(r.duration);
    return std::clamp((position - static_cast<double>(loop) * duration) / duration, 0.0, 1.0);
}

bool TweenManager::ShowLoopPoint(uint64_t id, int64_t loop, double along) {
    TweenRecord& r = *Find(id);
    // Odd loops of a yoyo run backwards in time, so the ease is mirrored too.
    const bool backwards = r.loopType == LoopType::Yoyo && loop % 2 == 1;
    const double t = backwards ? 1.0 - along : along;
    if (r.kind == TweenKind::Sequence) {
        if (r.loopType != LoopType::Yoyo && r.shownLoop >= 0 && loop > r.shownLoop) {
            RewindChildren(id);
            r.timeline = -1.0;
        }
        r.shownLoop = loop;
        // Linear (the usual case) stays in double so that parts land exactly on their start times.
        const double eased =
            r.ease == Ease::Linear ? t : static_cast<double>(EvaluateEase(r.ease, static_cast<float>(t), r.easeParams));
        return ShowTimeline(id, eased * static_cast<double>(r.duration));
    }
    r.access.Write(ValueAt(r, loop, EvaluateEase(r.ease, static_cast<float>(t), r.easeParams)));
    return Find(id) != nullptr;
}

TweenValue TweenManager::ValueAt(const TweenRecord& r, int64_t loop, float eased) {
    switch (r.kind) {
    case TweenKind::Punch: return r.start + r.change * PunchCurve(eased, r.vibrato, r.elasticity);
    case TweenKind::Shake: {
        const ShakeShape shape{r.vibrato, r.randomness, r.fadeOut, r.seed};
        TweenValue value = r.start;
        for (int ch = 0; ch < 4; ++ch) {
            const auto i = static_cast<size_t>(ch);
            value.c[i] += r.change.c[i] * ShakeCurve(eased, shape, ch);
        }
        return value;
    }
    default: {
        // Incremental loops start each loop where the one before ended.
        const float carried = r.loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
        return r.start + r.change * (carried + eased);
    }
    }
}

void TweenManager::JumpToEnd(uint64_t id) {
    ResolveFrom(id);
    TweenRecord* r = Find(id);
    if (r == nullptr) return;
    r->touched = true;
    if (!r->started && !StartRecord(id)) return;
    if ((r = Find(id)) == nullptr) return;
    double end = LoopsLength(*r);
    if (r->loops < 0 && r->duration > 0.0f) {
        // For ever has no end: the end of the loop under way stands in for it (or the end of the
        // one just finished, when that is where the tween sits).
        const double duration = static_cast<double>(r->duration);
        const double at = std::max(r->position, 0.0);
        const int64_t done = LoopsDone(*r, at);
        const bool onLoopEnd = at > 0.0 && at <= static_cast<double>(done) * duration;
        end = onLoopEnd ? at : static_cast<double>(done + 1) * duration;
    }
    PlayTo(id, end);
}

} // namespace lumo
