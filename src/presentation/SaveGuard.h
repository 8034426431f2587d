#pragma once
#include "platform/scene/Component.h"

#include <cstdint>

namespace lumo {

class DataManager;
class PopUpItem;
class PopUpManager;

// Keeps the player told about saving: a notice on the child stack when saves start failing (once
// per run of failures) and a short one when a save works again; and it answers the program's close
// requests: it saves first, quits when that worked and otherwise asks whether to quit without the
// save. One per play scene, on the services object; the scene builder sets every field.
class SaveGuard : public Component {
public:
    // A close request (the window's close button, a script's `close`).
    void AnswerQuitRequest();
    // The two answers of the question: quit without the save, or back to the game.
    void LeaveWithoutSaving();
    void StayInGame();
    bool asking() const { return askShown; }

    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    DataManager* data = nullptr;          // the game state service whose saves are watched
    PopUpManager* stack = nullptr;        // the child stack, over every other screen
    PopUpItem* failingNotice = nullptr;   // "progress cannot be saved"
    PopUpItem* savedAgainNotice = nullptr;
    PopUpItem* quitQuestion = nullptr;    // "not saved yet; quit anyway?"

private:
    void ShowFailing();
    void ShowSavedAgain();
    void Release();

    bool askShown = false;         // the question is up: a second close request does nothing
    bool installed = false;        // this guard answers the engine's close requests
    uint32_t failingLink = 0;      // connections on data's reactions
    uint32_t recoveredLink = 0;
};

} // namespace lumo
