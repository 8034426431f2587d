/*
 * Builds the two save notices and the quit question on the child stack and hands them to a save
 * guard. The guard is added to the holder first, because the question's buttons call back into it.
 * From then on the buttons only pass the player's answer to the guard, which decides what follows.
 */
#include "scenes/SaveWarningsBuilder.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/SaveGuard.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"

namespace lumo {
namespace {

constexpr Vector2 kQuestionSize{540.0f, 420.0f};

// The question in the confirmation style: the message, then the way out beside the way back.
PopUpItem& BuildQuitQuestion(PopUpManager& child, SaveGuard& guard) {
    PopUpItem& question = widgets::Panel(child, "quitUnsaved", kQuestionSize, SaveWarningsBuilder::kFailingTitle);
    SceneObject& panel = question.object();
    Label* text = widgets::OnPanel(widgets::Text(panel, "message", {0.0f, 50.0f}, {440.0f, 130.0f},
                                                 SaveWarningsBuilder::kQuitQuestion, 30.0f, palette::kPlum, false));
    text->SetWordWrap(true);
    // The two buttons mirror each other about the panel's centre: at x -125 and 125 and 220 wide,
    // they span -235 to -15 and 15 to 235, leaving a gap of 30.
    Button* leave = MakeButton(panel, "leave", {-125.0f, -130.0f}, {220.0f, 80.0f}, "art/ui/button-grey.svg",
                               "Keluar", 32.0f);
    Button* stay = MakeButton(panel, "stay", {125.0f, -130.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg",
                              "Batal", 32.0f);
    // The handlers keep this pointer after the function returns, so the guard has to live as long
    // as the buttons can be tapped.
    SaveGuard* answer = &guard;
    leave->onClick.Connect([answer] { answer->LeaveWithoutSaving(); });
    stay->onClick.Connect([answer] { answer->StayInGame(); });
    return question;
}

} // namespace

SaveGuard& SaveWarningsBuilder::Build(SceneObject& holder, PopUpManager& child, DataManager& data) {
    auto* guard = holder.AddComponent<SaveGuard>();
    guard->data = &data;
    guard->stack = &child;
    guard->failingNotice = &widgets::Notice(child, "saveFailing", kFailingTitle, kFailingText);
    guard->savedAgainNotice = &widgets::Notice(child, "savedAgain", kSavedAgainTitle, kSavedAgainText);
    guard->quitQuestion = &BuildQuitQuestion(child, *guard);
    return *guard;
}

} // namespace lumo
