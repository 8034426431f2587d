#include "renovation/RenovCrewController.h"

#include "platform/Log.h"
#include "platform/figure/SkeletonFigure.h"
#include "platform/scene/SceneObject.h"
#include "platform/skeleton/AnimationState.h"
#include "platform/skeleton/TrackEntry.h"

#include <memory>
#include <utility>

namespace lumo {
namespace {

// The rest between one animation's end and the next one's start.
constexpr float kRestSeconds = 1.0f;

} // namespace

void RenovCrewController::Awake() {
    figure = GetComponent<SkeletonFigure>();
    animationState = figure != nullptr ? figure->state() : nullptr;
}

void RenovCrewController::StartAtasSequences() { StartSequence(atas, bawah); }

void RenovCrewController::StartBawahSequences() { StartSequence(bawah, atas); }

void RenovCrewController::StartSequence(std::string first, std::string second) {
    StopAllRoutines();
    // A crew started before its object first became active has not looked for its figure yet.
    if (figure == nullptr) figure = GetComponent<SkeletonFigure>();
    if (figure == nullptr) {
        WarnOnce("RenovCrewController " + object().name() + ": no skeletal figure on the object; the crew stays still");
        return;
    }
    StartRoutine(Sequence(std::move(first), std::move(second)));
}

Routine RenovCrewController::Sequence(std::string first, std::string second) {
    co_await WaitUntil([this] { return CurrentState() != nullptr; });
    if (!CurrentState()->HasAnimation(first) || !CurrentState()->HasAnimation(second)) {
        // Playing an unknown name would end at once and warn every cycle; the crew just stands.
        WarnOnce("RenovCrewController " + object().name() + ": the figure has no animation \"" +
                 (CurrentState()->HasAnimation(first) ? second : first) + "\"; the crew stays still");
        co_return;
    }
    while (true) {
        co_await PlayOnce(first);
        co_await WaitSeconds(kRestSeconds);
        co_await PlayOnce(second);
        co_await WaitSeconds(kRestSeconds);
    }
}

Routine RenovCrewController::PlayOnce(std::string name) {
    AnimationState* state = CurrentState();
    if (state == nullptr) co_return;
    const std::shared_ptr<TrackEntry> entry = state->SetAnimation(defaultTrack, name, false);
    // The routine's own frame keeps the entry alive; the wait's condition only looks at it (a
    // condition that held a share of it would be released twice by the compiler's coroutines).
    const TrackEntry* playing = entry.get();
    // Done also covers an entry pushed off its track, so the wait never hangs.
    co_await WaitUntil([playing] { return playing == nullptr || playing->IsDone(); });
}

AnimationState* RenovCrewController::CurrentState() {
    // The figure makes a new state whenever it is given new data: always ask it for the current one.
    animationState = figure != nullptr ? figure->state() : nullptr;
    return animationState;
}

void RenovCrewController::WarnOnce(const std::string& line) {
    if (warned) return;
    warned = true;
    Log::Warning(line);
}

} // namespace lumo
