// The tutorial's step table and the actions its steps share. Every step only shows, hides, locks,
// scrolls and points: none changes the economy.
#include "tutorial/TutorialManager.h"

#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/scene/SceneTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTweens.h"
#include "services/AnalyticsManager.h"
#include "tower/FloorManager.h"
#include "tower/TowerManager.h"
#include "tutorial/FooterButtonsManager.h"
#include "tutorial/GuideAnimationController.h"

#include <algorithm>
#include <utility>

namespace lumo {
namespace {

void Show(SceneObject* object, bool shown) {
    if (object != nullptr) object->SetActive(shown);
}

void SetUsable(Button* button, bool usable) {
    if (button != nullptr) button->SetInteractable(usable);
}

// Looks for a child named "label" first and reads its Label; a bubble without such a child falls
// back to the first Label found below it. If the named child exists but carries no Label, the
// result is null and the callers leave the text alone.
Label* LabelOf(SceneObject* bubble) {
    if (bubble == nullptr) return nullptr;
    SceneObject* label = bubble->FindChild("label");
    return label != nullptr ? label->GetComponent<Label>() : bubble->GetComponentInChildren<Label>();
}

// The phone's ringing: a shake along x, fading out, then a rest; the randomness is the share of a
// half turn each shake may stray from the last one's direction.
constexpr float kShakeStrength = 20.0f;
// One ring takes 0.8 s: 0.4 s of shaking, then the 0.4 s rest below.
constexpr float kShakeSeconds = 0.4f;
constexpr int kShakeVibrato = 50;
// 0.5 of a half turn lets a shake stray up to 90 degrees from the last direction.
constexpr float kShakeRandomness = 0.5f;
constexpr float kRingRest = 0.4f;

const char* const kLineHello = "Halo! Aku Bayuseno, panggil saja Mas Bayu!";
const char* const kLineStandIn = "Kudengar kamu yang ditunjuk menggantikan posisiku sementara.";
const char* const kLineShowHow = "Ayo, mari kutunjukkan bagaimana cara mengelola LUMO. Tower.";
const char* const kLineFirstStudio = "Mari kita bangun studio pertama kita!";
const char* const kLineBroadcast = "Tekan untuk memulai siaran dan mendapatkan profit";
const char* const kLineTapAgain = "Kerja bagus. Tekan lagi sampai uangmu cukup untuk meningkatkan level studio.";
const char* const kLineLevelUp = "Sekarang, tingkatkan level studio untuk meningkatkan profit yang dihasilkan!";
const char* const kLineKeepGoing = "Bagus. Terus kumpulkan profit untuk mengembangkan LUMO. Tower lebih jauh!";
// The two notices count down to level 25, so they fit levels 15 and 20; steps 15 and 17 show them.
const char* const kNoticeTen = "10 level lagi sampai mendapat bonus!";
const char* const kNoticeFive = "5 level lagi sampai mendapat bonus!";
const char* const kLineShop = "Wah, menu toko sekarang bisa dibuka. Ayo kita lihat.";
// The sprite tag is markup that the rich-text label turns into an inline picture; it has to stay
// intact when the wording changes.
const char* const kLineDiamonds = "Dengan <sprite name=diamond>, kamu bisa membeli profit dari toko. Ayo dicoba!";
const char* const kLineMultiplier = "Menu pengganda profit sekarang bisa diakses. Ayo kita buka.";
const char* const kLineWatchAd = "Tonton iklan dan gandakan nilai profit yang kamu dapatkan!";
const char* const kLineRenovate = "Wah, sepertinya gedung kita butuh pembaharuan. Saatnya untuk renovasi!";
const char* const kLineStars = "Renovasi memberikan <sprite name=rating_star> yang menambah pendapatan dan membuka bonus.";
const char* const kLineReset = "Gedung akan kembali ke 0, namun bisa kamu bangun lagi dengan jauh lebih cepat.";
const char* const kLineDoIt = "Ayo lakukan renovasi dan dapatkan <sprite name=rating_star>!";
const char* const kLineWelcome = "Wah, gedung baru! Selamat datang di LUMO 2.0. Ayo kembangkan LUMO. Tower!";
const char* const kLineCheckStars = "Jangan lupa periksa <sprite name=rating_star> yang dibutuhkan untuk membuka bonus.";

} // namespace

// Picks the group by upper bounds, so the order of the tests matters: step 22 fails the test for
// 21 and lands in the shop group. SetTutorial has stored the step, raised `playing` and hidden the
// hand before this runs. A step therefore has to arrange for `playing` to drop again, through
// Say's ready delay, through Close or directly, or taps and CheckTutorial(id) stay blocked.
void TutorialManager::PresentStep(int32_t step) {
    if (step <= 3) {
        PresentOpening(step);
    } else if (step <= 10) {
        PresentFirstFloor(step);
    } else if (step <= 18) {
        PresentLevels(step);
    } else if (step <= 21) {
        PresentHost(step);
    } else if (step <= 24) {
        PresentShop(step);
    } else if (step <= 28) {
        PresentMultiplier(step);
    } else if (step <= 32) {
        PresentRenovation(step);
    } else {
        PresentEnd(step);
    }
}

// The call: the phone rings, is answered, and the guide introduces himself.
void TutorialManager::PresentOpening(int32_t step) {
    TutorialLayout& l = layout;
    switch (step) {
    case 0:
        if (l.phone != nullptr) {
            // Puts the ringing phone at x = 0 and keeps its height and depth; step 1 slides it
            // from here to kPhoneCallX.
            Vector3 at = l.phone->localPosition();
            l.phone->SetLocalPosition({0.0f, at.y, at.z});
        }
        Show(l.phoneIncomingCall, true);
        if (Image* call = l.phoneIncomingCall != nullptr ? l.phoneIncomingCall->GetComponent<Image>() : nullptr) {
            // Full opacity is set explicitly because answering the call fades this same picture to
            // 0.
            call->SetAlpha(1.0f);
        }
        SetDim(true);
        SetLayer(true);
        StartIncomingCall();
        Log("Mulai");
        // Ready when the tower's opening scroll ends.
        break;
    case 1:
        Hello();
        // The text is written by hand instead of through Say: Say would pop the bubble at once and
        // start the ready delay, while here the pop has to wait for the phone to slide aside at
        // the end of the answer sequence.
        if (Label* label = LabelOf(l.bubble1)) label->SetText(kLineHello);
        Show(l.bubble1, true);
        SetDim(true);
        SetLayer(true);
        // The ringing loops without end, so it has to stop before the answer sequence moves the
        // same phone.
        incomingCallSequence.Kill();
        PlayAnswerSequence();
        break;
    case 2:
        Say(l.bubble1, kLineStandIn);
        SetDim(true);
        SetLayer(true);
        // Drops what may be left of the answer sequence, which also scales this bubble and would
        // start a ready delay of its own on completion.
        sequence1.Kill();
        Speak();
        break;
    default:
        Say(l.bubble1, kLineShowHow);
        SetDim(true);
        SetLayer(true);
        Speak();
        break;
    }
}

void TutorialManager::StartIncomingCall() {
    Engine* running = engine();
    if (running == nullptr || layout.phone == nullptr) return;
    // Ends an earlier loop first, so presenting step 0 again does not leave two shakes working on
    // one phone.
    incomingCallSequence.Kill();
    incomingCallSequence = running->tweens().CreateSequence();
    incomingCallSequence
        .Append(SceneTweens::ShakePosition(*layout.phone, {kShakeStrength, 0.0f, 0.0f}, kShakeSeconds, kShakeVibrato,
                                           kShakeRandomness))
        .AppendInterval(kRingRest);
    // -1 repeats the shake and the rest until step 1 or OnDestroy kills the sequence.
    incomingCallSequence.SetLoops(-1);
}

// The phone slides aside, the call picture fades, and the first bubble pops.
void TutorialManager::PlayAnswerSequence() {
    Engine* running = engine();
    SceneObject* phone = layout.phone;
    if (running == nullptr || phone == nullptr) {
        // Without an engine or a phone there is nothing to slide, but the bubble still goes
        // through Pop, so the ready delay starts and the tutorial can go on.
        Pop(layout.bubble1, [this] { StartDelay(); });
        return;
    }
    const Vector3 at = phone->localPosition();
    sequence1.Kill();
    sequence1 = running->tweens().CreateSequence();
    // The target x is absolute, so an offset the interrupted shake left behind does not carry
    // over. With the picture and the bubble present the sequence lasts 0.4 + 0.2 + 0.2 + 0.2 + 0.2
    // = 1.2 s, and events count 0.5 s later, about 1.7 s after the call is answered.
    sequence1.Append(SceneTweens::MoveLocal(*phone, {kPhoneCallX, at.y, at.z}, 0.4f).SetEase(Ease::OutSine));
    sequence1.AppendInterval(0.2f);
    if (Image* call = layout.phoneIncomingCall != nullptr ? layout.phoneIncomingCall->GetComponent<Image>() : nullptr) {
        sequence1.Append(UiTweens::Fade(*call, 0.0f, 0.2f));
    }
    sequence1.AppendInterval(0.2f);
    if (SceneObject* bubble = layout.bubble1) {
        // A pop still running is brought to its end before the scale is read; otherwise a
        // half-grown size would be taken as the bubble's own.
        running->tweens().CompleteTarget(bubble);
        const Vector3 own = bubble->localScale();
        bubble->SetLocalScale({0.0f, 0.0f, own.z});
        sequence1.Append(SceneTweens::Scale(*bubble, own, kPopSeconds).SetEase(Ease::OutBack));
    }
    // Set on the sequence and not on the bubble's tween, so the delay starts even when the picture
    // or the bubble is absent.
    sequence1.OnComplete([this] { StartDelay(); });
}

// The first studio: build it, broadcast, collect, broadcast again until a level is affordable.
void TutorialManager::PresentFirstFloor(int32_t step) {
    switch (step) {
    case 4:
        SetDim(false);
        SetLayer(true);
        Highlight();
        LockScroll(true);
        Say(layout.bubble1, kLineFirstStudio);
        Hello();
        PointAt(0);
        Log("Lantai 1");
        break;
    case 5:
        // Undoes the lock and highlight of step 4. No line is spoken here, so Close hides the
        // layer and lets events count at once.
        LockScroll(false);
        Covers(false);
        Close();
        break;
    case 6:
        // The money display and the settings button stay from here on; SetUI shows them again at
        // start-up for any running step from 6.
        Show(layout.revenueText, true);
        Show(layout.settingButton, true);
        playing = false;
        break;
    case 7:
        // The tower goes to its bottom before dragging is locked, so the player is not held at a
        // place where the first floor is out of view.
        ScrollDown();
        LockScroll(true);
        Highlight();
        SetDim(false);
        SetLayer(true);
        Hello();
        Say(layout.bubble1, kLineBroadcast);
        PointAt(0);
        Log("Siaran");
        break;
    case 8:
        // The tower stays locked until the next line.
        Covers(false);
        Close();
        break;
    case 9:
        SetLayer(true);
        Speak();
        LockScroll(true);
        Highlight();
        SetDim(false);
        Say(layout.bubble1, kLineTapAgain);
        PointAt(0);
        break;
    default:
        Covers(false);
        // Releases the scroll lock that was kept through steps 7 to 9.
        LockScroll(false);
        Close();
        break;
    }
}

// Raising the first studio's level, then the notices on the way to its bonus at level 25.
void TutorialManager::PresentLevels(int32_t step) {
    TutorialLayout& l = layout;
    switch (step) {
    case 11:
        ScrollDown();
        LockScroll(true);
        // Puts the covers on first instead of highlighting the floor; the buy button is lit by the
        // callback below, once the line has been shown.
        Covers(true);
        // Switches the broadcast button off while the hand asks for the level button; step 12
        // switches it on again.
        SetGenerateUsable(false);
        Show(l.bubble1, false);
        SetDim(false);
        SetLayer(true);
        Hello();
        // Ready half a second after the pop; then only the buy button is lit.
        Say(l.bubble3, kLineLevelUp, [this] {
            // Passing a callback replaces Say's default, so this one has to start the ready delay
            // itself or `playing` would stay raised. The 0.2 s pop and the 0.5 s delay put the
            // highlight about 0.7 s after the line appears.
            StartDelay([this] {
                if (towerManager != nullptr) towerManager->HighlightFirstFloorBuyButton();
            });
        });
        PointAt(1);
        Log("Level");
        break;
    case 12:
        // Covers and broadcast button return to normal, but the tower stays locked until step 14,
        // after the next line has been tapped away.
        Covers(false);
        SetGenerateUsable(true);
        HideCursor();
        Close();
        break;
    case 13:
        SetDim(true);
        // The level line used bubble3; it goes away before bubble1 speaks, so the two do not
        // overlap.
        Show(l.bubble3, false);
        SetLayer(true);
        Speak();
        Say(l.bubble1, kLineKeepGoing);
        break;
    case 14:
        LockScroll(false);
        Show(l.bubble1, false);
        Close();
        break;
    case 15:
    case 17:
        SetLayer(false);
        // Steps 15 and 17 show a notice on the floor itself, with the tutorial layer off; steps 16
        // and 18 take it down again.
        FirstFloorNotice(step == 15 ? kNoticeTen : kNoticeFive);
        playing = false;
        break;
    case 16:
        SetLayer(false);
        FirstFloorNotice(nullptr);
        playing = false;
        break;
    default:
        SetLayer(false);
        FirstFloorNotice(nullptr);
        playing = false;
        // Replaces the stored 18 with 21 without presenting it, which skips the host steps 19 to
        // 21. The next advance goes from 21 to 22, the shop. A launch in between resumes at 21,
        // which closes the host prompt.
        BypassTutorial(21, false);
        break;
    }
}

// Steps 19 and 20 are only reached by a stored step: the main run teaches hosts through the prompts.
void TutorialManager::PresentHost(int32_t step) {
    switch (step) {
    // The drawing methods are called directly because PlaySpecialTutorPref returns at once while
    // `playing` is up, as it is here. No prompt key is stored on this path.
    case 19: ShowHostPrompt(); break;
    case 20: ShowHostHired(); break;
    default: CloseHostPrompt(); break;
    }
}

// The shop opens, its free profit offer is taken.
void TutorialManager::PresentShop(int32_t step) {
    TutorialLayout& l = layout;
    switch (step) {
    case 22:
        SetDim(true);
        SetLayer(true);
        LockScroll(false);
        Speak();
        Say(l.bubble1, kLineShop);
        Footer(22);
        PointAt(3);
        Log("Toko");
        break;
    case 23:
        // From here the guide speaks from the small phone, over the shop screen. A launch with
        // this step stored goes back to 22, since the shop is closed again by then.
        Show(l.phoneOverlay, true);
        Show(l.shopOverlay, true);
        Show(l.freeProfitButton, true);
        Show(l.diamondDisplay, true);
        // The diamond counter appears for the lesson, but its button is off until step 24.
        ShowDiamondCounterLocked(true);
        Footer(23);
        PointAt(4);
        SetDim(false);
        SetLayer(true);
        Show(l.phone, false);
        Show(l.phoneSmall, true);
        SmallHello();
        Say(l.bubbleSmall1, kLineDiamonds);
        break;
    default:
        // Takes back what step 23 put up. Both phones are hidden while the layer stays on, and
        // with no line to wait for the flag is cleared directly.
        ShowDiamondCounterLocked(false);
        Show(l.phoneOverlay, false);
        Show(l.shopOverlay, false);
        Show(l.freeProfitButton, false);
        Footer(24);
        Show(l.bubbleSmall1, false);
        SetDim(false);
        SetLayer(true);
        Show(l.phone, false);
        Show(l.phoneSmall, false);
        playing = false;
        break;
    }
}

// The profit multiplier: its button, its pop-up and the advertisement that runs it.
void TutorialManager::PresentMultiplier(int32_t step) {
    TutorialLayout& l = layout;
    switch (step) {
    case 25:
        Footer(25);
        Show(l.doubleProfit, true);
        // The button moves behind its siblings in order before the header dim shows; step 26 gives
        // that last place to the dim and then hides it.
        if (l.doubleProfit != nullptr) l.doubleProfit->SetAsLastSibling();
        Show(l.headerOverlay, true);
        SetDim(false);
        SetLayer(true);
        Show(l.phone, true);
        Show(l.phoneSmall, false);
        PointAt(5);
        Speak();
        Say(l.bubble1, kLineMultiplier);
        Log("Pengganda");
        break;
    case 26:
        // Keeps the footer in the state of step 25: the id passed on names a footer state and need
        // not equal the current step.
        Footer(25);
        Show(l.doubleProfit, true);
        // The pop-up's own dim gives way to the tutorial's dim, which is switched on below, so the
        // two do not add up.
        Show(l.popUpOverlay, false);
        // The pop-up cannot be closed by its button until step 27, which leaves the free offer the
        // hand points at.
        SetUsable(l.multiplierCloseButton, false);
        Show(l.multiplierFreeButton, true);
        PointAt(6);
        if (l.headerOverlay != nullptr) l.headerOverlay->SetAsLastSibling();
        Show(l.headerOverlay, false);
        SetDim(true);
        SetLayer(true);
        Show(l.phone, true);
        Show(l.phoneSmall, false);
        Hello();
        Say(l.bubble1, kLineWatchAd);
        break;
    case 27:
        Footer(27);
        // The pop-up's dim comes back only if the pop-up is still open; otherwise it would darken
        // the screen with nothing in front of it.
        if (l.multiplierPopUp != nullptr && l.multiplierPopUp->activeInHierarchy()) Show(l.popUpOverlay, true);
        SetUsable(l.multiplierCloseButton, true);
        Show(l.multiplierFreeButton, false);
        SetDim(false);
        SetLayer(false);
        // The layer is off, so this does not bring the guide up now; it leaves the large phone as
        // the one in use for the next line.
        Show(l.phone, true);
        Show(l.phoneSmall, false);
        playing = false;
        break;
    default:
        Footer(27);
        SetDim(false);
        SetLayer(false);
        // The wheel's button is revealed here and, from this step on, by SetUI at start-up.
        Show(l.spinner, true);
        playing = false;
        break;
    }
}

// The renovation lesson on its screen.
void TutorialManager::PresentRenovation(int32_t step) {
    TutorialLayout& l = layout;
    switch (step) {
    case 29:
        SetDim(true);
        SetLayer(true);
        Show(l.phone, true);
        Show(l.phoneSmall, false);
        Footer(29);
        PointAt(7);
        Speak();
        Say(l.bubble1, kLineRenovate);
        Log("Renovasi");
        break;
    case 30:
        // Steps 30 and 31 move from cover 0 to cover 1 on a tap; step 32 keeps cover 1 and adds
        // the renovate control. A launch during any of the three resumes at 29, outside the
        // screen.
        ShowRenovationCovers(0, false);
        SayOnRenovationScreen(1, true, kLineStars);
        break;
    case 31:
        ShowRenovationCovers(1, false);
        SayOnRenovationScreen(1, false, kLineReset);
        break;
    default:
        ShowRenovationCovers(1, true);
        // Ready as soon as the pop ends: the renovate control is the way on.
        SayOnRenovationScreen(1, true, kLineDoIt, [this] { playing = false; });
        PointAt(8);
        break;
    }
}

// After the renovation: the new building, the reminder on the renovation screen, the end.
void TutorialManager::PresentEnd(int32_t step) {
    TutorialLayout& l = layout;
    // Shared by steps 33 and 34: a stored 33 resumes at 34, so 34 cannot rely on 33 having run.
    // The footer is hidden here and comes back at step 35.
    const auto leaveRenovation = [this, &l] {
        HideRenovationCovers();
        TrackLocked(false);
        Show(l.footerGroup, false);
        if (footerButtonsManager != nullptr) footerButtonsManager->ShowTutorial(33);
    };
    switch (step) {
    case 33:
        leaveRenovation();
        SetDim(false);
        Show(l.phone, false);
        Show(l.phoneSmall, false);
        Close();
        break;
    case 34:
        leaveRenovation();
        SetDim(true);
        Show(l.phone, true);
        Show(l.phoneSmall, false);
        SetLayer(true);
        Hello();
        Say(l.bubble1, kLineWelcome);
        Log("Selesai");
        break;
    case 35:
        SetLayer(false);
        Show(l.footerGroup, true);
        if (footerButtonsManager != nullptr) footerButtonsManager->ShowTutorial(33);
        // The money display is missing from this list because it has been visible since step 6.
        for (SceneObject* part : {l.diamondDisplay, l.settingButton, l.nextBuy, l.spinner, l.doubleProfit}) {
            Show(part, true);
        }
        playing = false;
        break;
    case 36:
        Show(l.phoneOverlay, true);
        Show(l.prestigeOverlays[2], true);
        SayOnRenovationScreen(2, true, kLineCheckStars);
        break;
    case 37:
        HideRenovationCovers();
        // HideRenovationCovers handles covers 0 and 1; the reminder's cover from step 36 has to be
        // hidden separately.
        Show(l.prestigeOverlays[2], false);
        TrackLocked(false);
        Footer(33);
        SetDim(false);
        Show(l.phone, false);
        Show(l.phoneSmall, false);
        SetLayer(false);
        // SetTutorial has already stored 37, which is not below maxTutorialState, so the next
        // launch leaves the main run off. From here taps serve the one-off prompts and the
        // low-gain warning.
        tutorialOn = false;
        playing = false;
        break;
    default:
        playing = false;
        break;
    }
}

// Shared actions.

void TutorialManager::Say(SceneObject* bubble, const std::string& text, std::function<void()> afterPop) {
    if (Label* label = LabelOf(bubble)) label->SetText(text);
    Show(bubble, true);
    // With no callback given, events count again kReadyDelay after the pop. A caller that passes
    // its own has to clear `playing` itself.
    if (!afterPop) afterPop = [this] { StartDelay(); };
    Pop(bubble, std::move(afterPop));
}

// The bubble grows from nothing to its own size; a pop still running is finished first.
void TutorialManager::Pop(SceneObject* bubble, std::function<void()> done) {
    Engine* running = engine();
    if (bubble == nullptr || running == nullptr) {
        // A missing bubble or engine still runs the callback, so a layout with parts left out does
        // not block the tutorial.
        if (done) done();
        return;
    }
    running->tweens().CompleteTarget(bubble);
    auto own = std::find_if(ownScales.begin(), ownScales.end(), [bubble](const auto& e) { return e.first == bubble; });
    // The bubble's size is remembered at its first pop and reused afterwards, so later pops do not
    // depend on whatever scale it has at that moment. It is read after CompleteTarget, when a
    // running pop has reached its full size.
    if (own == ownScales.end()) own = ownScales.insert(ownScales.end(), {bubble, bubble->localScale()});
    const Vector3 scale = own->second;
    bubble->SetLocalScale({0.0f, 0.0f, scale.z});
    TweenHandle pop = SceneTweens::Scale(*bubble, scale, kPopSeconds).SetEase(Ease::OutBack);
    // A tween that did not become active would leave the bubble at zero width and height, so the
    // size is set at once and the callback runs here.
    if (!pop.IsActive()) {
        bubble->SetLocalScale(scale);
        if (done) done();
        return;
    }
    pop.OnComplete(std::move(done));
}

// An index outside the anchors leaves the previous target in place. The hand is shown before
// LateUpdate is called, because LateUpdate skips a hidden hand; the direct call places it on the
// control without waiting for the next frame's update.
void TutorialManager::PointAt(int32_t index) {
    MoveCursorTo(index);
    Show(layout.cursor, AnchorOf(pointedIndex) != nullptr);
    LateUpdate();
}

// pointedIndex is kept, but PointedControl returns null while the hand is hidden.
void TutorialManager::HideCursor() { Show(layout.cursor, false); }

void TutorialManager::Close() {
    SetLayer(false);
    playing = false;
}

void TutorialManager::Log(const std::string& phase) {
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->LogTutorialShownEvent(phase);
}

void TutorialManager::LockScroll(bool locked) {
    // Affects vertical dragging alone; the scroller's position is left as it is.
    if (towerManager != nullptr && towerManager->towerScroller != nullptr) towerManager->towerScroller->vertical = !locked;
}

void TutorialManager::SetDim(bool on) { Show(layout.overlay, on); }

void TutorialManager::SetLayer(bool on) { Show(layout.tutorialCanvas, on); }

void TutorialManager::Highlight() {
    if (towerManager != nullptr) towerManager->HighlightFirstFloor();
}

void TutorialManager::Covers(bool on) {
    if (towerManager != nullptr) towerManager->ToggleTutorialOverlays(on);
}

void TutorialManager::ScrollDown() {
    if (towerManager != nullptr) towerManager->ScrollToBottom();
}

void TutorialManager::Hello() {
    if (guideAnimation != nullptr) guideAnimation->StartHelloSequences();
}

void TutorialManager::Speak() {
    if (guideAnimation != nullptr) guideAnimation->StartSpeakSequences();
}

void TutorialManager::SmallHello() {
    if (guideAnimationSmall != nullptr) guideAnimationSmall->StartHelloSequences();
}

void TutorialManager::SmallSpeak() {
    if (guideAnimationSmall != nullptr) guideAnimationSmall->StartSpeakSequences();
}

void TutorialManager::Footer(int32_t id) {
    // The footer group is made visible first, then the manager applies the state for `id`.
    Show(layout.footerGroup, true);
    if (footerButtonsManager != nullptr) footerButtonsManager->ShowTutorial(id);
}

void TutorialManager::SmallPhoneAt(int32_t index) {
    SetDim(false);
    // A place outside the array leaves the small phone where it stands, yet it is still shown in
    // exchange for the large one.
    if (layout.phoneSmall != nullptr && index >= 0 && index < static_cast<int32_t>(layout.smallPhonePos.size())) {
        layout.phoneSmall->SetLocalPosition(layout.smallPhonePos[static_cast<size_t>(index)]);
    }
    SetLayer(true);
    Show(layout.phone, false);
    Show(layout.phoneSmall, true);
}

void TutorialManager::TrackLocked(bool locked) {
    ScrollView* track = layout.prestigeScroll;
    if (track == nullptr) return;
    // The track jumps to its start when it is locked; unlocking leaves it where it is.
    if (locked) track->SetHorizontalNormalizedPosition(0.0f);
    track->horizontal = !locked;
}

void TutorialManager::LockNextBuy(bool locked) {
    // Locking is skipped while the button is not revealed, or its cover would appear over an empty
    // place. Unlocking has no such test, so an earlier lock is undone in either case.
    if (locked && !IsNextBuyElementShown()) return;
    SetUsable(layout.nextBuyButton, !locked);
    Show(layout.nextBuyOverlay, locked);
}

void TutorialManager::SetGenerateUsable(bool usable) {
    // The emptiness test has to come before front(), which is undefined on an empty vector.
    if (towerManager == nullptr || towerManager->floorManagers.empty()) return;
    const FloorManager* first = towerManager->floorManagers.front();
    if (first != nullptr) SetUsable(first->generateButton, usable);
}

// The first floor's notice bubble with `text`; null hides it.
void TutorialManager::FirstFloorNotice(const char* text) {
    if (towerManager == nullptr || towerManager->floorManagers.empty()) return;
    const FloorManager* first = towerManager->floorManagers.front();
    SceneObject* bubble = first != nullptr ? first->notifBubble : nullptr;
    if (bubble == nullptr) return;
    if (text != nullptr) {
        if (Label* label = bubble->GetComponentInChildren<Label>()) label->SetText(text);
    }
    // Hiding leaves the old text in the label; the next notice overwrites it before the bubble
    // shows.
    bubble->SetActive(text != nullptr);
}

// The small phone's line over the renovation screen, its track held at the start and the footer
// locked: the guide at `place` waves (`hello`) or talks.
void TutorialManager::SayOnRenovationScreen(int32_t place, bool hello, const char* line, std::function<void()> afterPop) {
    // Place 1 serves steps 30 to 32, place 2 the reminder at step 36 and place 3 the low-gain
    // warning. An empty `afterPop` passes through to Say, which then uses the ready delay.
    TrackLocked(true);
    Footer(30);
    SmallPhoneAt(place);
    if (hello) {
        SmallHello();
    } else {
        SmallSpeak();
    }
    Say(layout.bubbleSmall2, line, std::move(afterPop));
}

void TutorialManager::ShowRenovationCovers(int32_t shownCover, bool showButton) {
    TutorialLayout& l = layout;
    Show(l.phoneOverlay, true);
    // Shows one of the first two covers and hides the other: with shownCover 1, cover 0 goes off
    // and cover 1 on. Covers 2 and 3 belong to the reminder and the low-gain warning and are not
    // touched.
    for (size_t i = 0; i < 2; ++i) Show(l.prestigeOverlays[i], static_cast<int32_t>(i) == shownCover);
    Show(l.prestigeButton, showButton);
}

void TutorialManager::HideRenovationCovers() {
    TutorialLayout& l = layout;
    Show(l.phoneOverlay, false);
    Show(l.prestigeOverlays[0], false);
    Show(l.prestigeOverlays[1], false);
    Show(l.prestigeButton, false);
}

// While the shop lesson shows, the counter is lit but not a way out of it.
void TutorialManager::ShowDiamondCounterLocked(bool locked) { SetUsable(layout.diamondButton, !locked); }

} // namespace lumo
