#include "tutorial/GuideAnimationController.h"

#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/TrackEntry.h"

#include <memory>
#include <string>
#include <utility>

namespace lumo {

void GuideAnimationController::Start() {
    figure = GetComponent<SkeletonFigure>();
    taken = true;
    if (figure == nullptr) WarnOnce("GuideAnimationController " + object().name() + ": no skeletal figure on the object");
}

AnimationState* GuideAnimationController::animationState() {
    // The figure makes a new state whenever it is given new data: always ask it for the current one.
    return taken && figure != nullptr ? figure->state() : nullptr;
}

void GuideAnimationController::StartHelloSequences() {
    Log::Info("Start Hello");
    StopAllRoutines();
    StartRoutine(HelloSequence(tanganMangap));
}

void GuideAnimationController::StartSpeakSequences() {
    StopAllRoutines();
    StartRoutine(SpeakSequence(idleMangap));
}

void GuideAnimationController::StartIdleSequences() { StartRoutine(IdleLoop(idleBiasa, idleKedip)); }

void GuideAnimationController::StartHandIdleSequences() { StartRoutine(IdleLoop(tanganBiasa, tanganKedip)); }

Routine GuideAnimationController::HelloSequence(std::string wave) {
    Log::Info("Hello is started");
    co_await WaitUntil([this] { return animationState() != nullptr; });
    if (!CanPlay({&wave})) co_return;
    co_await Play(wave, false);
    StartHandIdleSequences();
}

Routine GuideAnimationController::SpeakSequence(std::string line) {
    co_await WaitUntil([this] { return animationState() != nullptr; });
    if (!CanPlay({&line})) co_return;
    co_await Play(line, false);
    StartIdleSequences();
}

Routine GuideAnimationController::IdleLoop(std::string plain, std::string blink) {
    co_await WaitUntil([this] { return animationState() != nullptr; });
    if (!CanPlay({&plain, &blink})) co_return;
    while (true) {
        co_await Play(plain, false);
        co_await Play(blink, false);
        co_await Play(plain, true);
        co_await Play(plain, true);
    }
}

Routine GuideAnimationController::Play(std::string name, bool loop) {
    // A figure that lost its data mid-loop is waited for, never spun on within one frame.
    if (animationState() == nullptr) co_await WaitUntil([this] { return animationState() != nullptr; });
    const std::shared_ptr<TrackEntry> entry = animationState()->SetAnimation(defaultTrack, name, loop);
    // The routine's own frame keeps the entry alive; the wait's condition only looks at it.
    const TrackEntry* playing = entry.get();
    // Done also covers an entry pushed off its track (or a state replaced), so the wait never hangs.
    co_await WaitUntil([playing] { return playing == nullptr || playing->IsDone(); });
}

bool GuideAnimationController::CanPlay(std::initializer_list<const std::string*> names) {
    if (defaultTrack < 0 || defaultTrack >= AnimationState::kMaxTracks) {
        WarnOnce("GuideAnimationController " + object().name() + ": track " + std::to_string(defaultTrack) +
                 " does not exist; the guide stands still");
        return false;
    }
    const AnimationState* state = animationState();
    for (const std::string* name : names) {
        if (state->HasAnimation(*name)) continue;
        WarnOnce("GuideAnimationController " + object().name() + ": the figure has no animation \"" + *name +
                 "\"; the guide stands still");
        return false;
    }
    return true;
}

void GuideAnimationController::WarnOnce(const std::string& line) {
    if (warned) return;
    warned = true;
    Log::Warning(line);
}

} // namespace lumo
