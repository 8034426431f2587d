// The tutorial's one-off prompts (hiring the first host, the first milestone at level 25) and the
// warning that a renovation would bring few stars. Each prompt shows once per installation; the
// warning once per launch.
#include "tutorial/TutorialManager.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "tutorial/FooterButtonsManager.h"

#include <string>

namespace lumo {
namespace {

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

const char* const kLineHire = "Ayo pekerjakan pembawa acara di studio!";
const char* const kLineHired = "Bila dipekerjakan, pembawa acara akan memulai siaran secara otomatis.";
const char* const kLineMilestone =
    "Profit dari setiap studio akan berganda setiap kali studio mencapai level tertentu.";
const char* const kLineLowGain =
    "<sprite name=rating_star> yang akan didapatkan\nmasih rendah, ayo kumpul-\nkan profit lebih banyak lagi.";

} // namespace

void TutorialManager::PlaySpecialTutorPref(int32_t id) {
    // The floors ask on every step while a host is affordable: only a prompt still to come is logged.
    if (HasPrompt(id) || playing) return;
    Say("Play special tutor pref " + std::to_string(id));
    switch (id) {
    case 19:
        Say("special case " + std::to_string(id));
        ShowHostPrompt();
        StorePrompt(19);
        break;
    case 20:
        if (!HasPrompt(19)) return;
        ShowHostHired();
        StorePrompt(20);
        break;
    case 21:
        if (!HasPrompt(20)) return;
        CloseHostPrompt();
        StorePrompt(21);
        break;
    case 38:
        ShowMilestonePrompt();
        StorePrompt(38);
        Log("Bonus");
        break;
    case 39:
        if (!HasPrompt(38)) return;
        CloseMilestonePrompt();
        break;
    default: break;
    }
}

// The first floor's host has become affordable: the hand points at its hire button. The flag is
// left as it is; the ready delay after the pop clears it.
void TutorialManager::ShowHostPrompt() {
    ScrollDown();
    LockScroll(true);
    Highlight();
    LockNextBuy(true);
    SetGenerateUsable(false);
    SetDim(false);
    SetLayer(true);
    Hello();
    Say(layout.bubble1, kLineHire);
    PointAt(2);
    Log("Host");
}

void TutorialManager::ShowHostHired() {
    HideCursor();
    Show(layout.bubble1, false);
    SetDim(true);
    LockNextBuy(false);
    LockScroll(false);
    Covers(false);
    SetGenerateUsable(true);
    Speak();
    Say(layout.bubble1, kLineHired);
}

void TutorialManager::CloseHostPrompt() {
    HideCursor();
    Show(layout.bubble1, false);
    SetLayer(false);
    LockScroll(false);
    playing = false;
}

void TutorialManager::ShowMilestonePrompt() {
    playing = true;
    HideCursor();
    if (Label* label = layout.bubble1 != nullptr ? layout.bubble1->GetComponentInChildren<Label>() : nullptr) {
        label->SetText(kLineMilestone);
    }
    Show(layout.bubble1, true);
    SetDim(true);
    SetLayer(true);
    sequence1.Kill();
    Pop(layout.bubble1, [this] { StartDelay(); });
    Speak();
}

void TutorialManager::CloseMilestonePrompt() {
    playing = true;
    HideCursor();
    SetLayer(false);
    StorePrompt(39);
    StartDelay();
}

void TutorialManager::CheckSpecialTutorial(int32_t id) {
    if (tutorialOn || special != id || playing) return;
    special = id + 1;
    SetSpecialTutorial();
}

void TutorialManager::CheckSpecialTutorialPref(int32_t id) {
    if (HasPrompt(id)) return;
    special = id;
    SetSpecialTutorial();
}

void TutorialManager::SetSpecialTutorial() {
    playing = true;
    HideCursor();
    switch (special) {
    case 1: ShowLowGainWarning(); break;
    case 2: DismissLowGainWarning(); break;
    case 3:
        special = 0;
        StartDelay();
        break;
    default: StartDelay(); break;
    }
}

// On the small phone over the renovation screen: collect more profit before renovating.
void TutorialManager::ShowLowGainWarning() {
    TutorialLayout& l = layout;
    Show(l.phoneOverlay, true);
    Show(l.prestigeOverlays[3], true);
    SayOnRenovationScreen(3, true, kLineLowGain);
}

void TutorialManager::DismissLowGainWarning() {
    TutorialLayout& l = layout;
    Show(l.phoneOverlay, false);
    for (SceneObject* cover : l.prestigeOverlays) Show(cover, false);
    Show(l.prestigeButton, false);
    TrackLocked(false);
    Show(l.footerGroup, true);
    if (footerButtonsManager != nullptr) footerButtonsManager->ShowTutorial(33);
    SetDim(false);
    Show(l.phone, false);
    Show(l.phoneSmall, false);
    SetLayer(false);
    StartDelay();
}

} // namespace lumo
