#include "presentation/SaveGuard.h"

#include "economy/DataManager.h"
#include "platform/Log.h"
#include "platform/scene/Engine.h"
#include "presentation/PopUpManager.h"

#include <algorithm>

namespace lumo {

// Installed at Start, not at build time: the play scene is built while the loading screen runs, and
// a close then must not save a state that has not been loaded yet.
void SaveGuard::Start() {
    if (data != nullptr) {
        failingLink = data->onSaveFailing.Connect([this] { ShowFailing(); });
        recoveredLink = data->onSaveRecovered.Connect([this] { ShowSavedAgain(); });
    }
    if (Engine* e = engine()) {
        e->quitRequest = [this] { AnswerQuitRequest(); };
        installed = true;
    }
}

void SaveGuard::OnDisable() { Release(); }
void SaveGuard::OnDestroy() { Release(); }

void SaveGuard::AnswerQuitRequest() {
    if (askShown) return;
    Engine* e = engine();
    if (e == nullptr) return;
    // While asking, the failure is told by the question itself, not by a notice beneath it.
    askShown = true;
    const bool saved = data == nullptr || data->SaveLocalData();
    if (saved || stack == nullptr || quitQuestion == nullptr) {
        askShown = false;
        e->AcceptQuit();
        return;
    }
    Log::Warning("SaveGuard: the game could not be saved before quitting; asking the player");
    stack->ShowPopUp(quitQuestion);
}

void SaveGuard::LeaveWithoutSaving() {
    if (!askShown) return;
    if (Engine* e = engine()) e->AcceptQuit();
}

// Nothing is lost by staying: the state is still in memory, and the autosave keeps trying.
void SaveGuard::StayInGame() {
    if (!askShown) return;
    askShown = false;
    if (stack != nullptr) stack->HidePopUp(quitQuestion);
}

void SaveGuard::ShowFailing() {
    if (askShown || stack == nullptr || failingNotice == nullptr) return;
    stack->ShowPopUp(failingNotice);
}

void SaveGuard::ShowSavedAgain() {
    if (askShown || stack == nullptr) return;
    const auto& shown = stack->CurrentlyShownPopUps();
    const bool failingShown = std::find(shown.begin(), shown.end(), failingNotice) != shown.end();
    // The player who already closed the failure notice needs no news either way, but is told all is
    // well again when it is still up.
    if (failingShown) stack->HidePopUp(failingNotice);
    if (failingShown && savedAgainNotice != nullptr) stack->ShowPopUp(savedAgainNotice);
}

// The service may go first when the scene is torn down; then its reactions went with it.
void SaveGuard::Release() {
    if (installed) {
        if (Engine* e = engine()) e->quitRequest = nullptr;
        installed = false;
    }
    if (data != nullptr && DataManager::Instance() == data) {
        data->onSaveFailing.Disconnect(failingLink);
        data->onSaveRecovered.Disconnect(recoveredLink);
    }
    data = nullptr;
}

} // namespace lumo
