// The tutorial controller on a small layer of its own (no tower): the stored step and where a
// relaunch resumes, the taps that advance and the ones that are dropped, the reports of the other
// parts of the game, the one-off prompts and the low-gain warning.
#include "tutorial/TutorialManager.h"

#include "economy/PreferenceKeys.h"
#include "platform/PreferenceStore.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "support/TempFolder.h"
#include "support/UiFixture.h"
#include "tutorial/FooterButtonsManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace lumo {
namespace {

using namespace PreferenceKeys;

// Longer than a bubble's pop and the half second after it.
constexpr int kSettleFrames = 60;

// The fixture builds a bare layer of plain rects with the controller's layout filled in by hand. A
// test sets up the store through Launch, then drives the controller with taps and reports, and
// reads the result from the layer and from the store's keys.
class TutorialTest : public lumo::testing::UiFixture {
protected:
    // The database lies inside the temp folder, so the folder member has to be declared ahead of
    // the store: members are built in declaration order and destroyed in reverse, which closes the
    // store before its folder goes.
    TutorialTest() : store(PreferenceStore::Open(folder.Path() / "prefs.db")) { BuildLayer(); }

    // Starts the controller over a store holding `step` (none: a new game) and, with `save`, a
    // game save; then the first frame (the welcome-back check is absent, so the step presents).
    void Launch(std::optional<int32_t> step, bool save = false) {
        // With no step the key stays absent, which is not the same as a stored 0. The keys are
        // written before the controller is created, so it finds them on its first frame.
        if (step) store->SetInt(PREF_TUTORIAL_STATE, *step);
        if (save) store->SetString(PREF_LOCAL_SAVE, "{}");
        // The relaunch loops below find the old controller by the name "services", so the name
        // must stay the same in all these places.
        SceneObject* holder = root().AddChild("services");
        tutorial = holder->AddComponent<TutorialManager>(*store, nullptr);
        // The layout has to be in place before the frame that follows, since that frame presents
        // the step on these objects. A test that changes the layout member itself does so before
        // calling Launch.
        tutorial->layout = layout;
        Frame();
    }
    void Tap() {
        // The point is low and to the right, clear of the parts that BuildLayer places around the
        // centre, so the tap does not land on a control such as the next-buy button. The frame
        // after it lets the controller act before the test looks.
        ui.TapAt({300.0f, -500.0f});
        Frame();
    }
    void Settle() { Frames(kSettleFrames); }
    // A missing bubble, label object or Label component gives the marker text instead of a crash,
    // so a comparison fails with a readable message and is not confused with a label that is
    // empty.
    std::string Line(const SceneObject* bubble) const {
        const SceneObject* label = bubble != nullptr ? bubble->FindChild("label") : nullptr;
        const Label* text = label != nullptr ? label->GetComponent<Label>() : nullptr;
        return text != nullptr ? text->text() : "<no bubble label>";
    }
    // The default of -1 tells a store without a step from one that holds step 0.
    int32_t Stored() const { return store->GetInt(PREF_TUTORIAL_STATE, -1); }
    // A prompt counts as shown when its key exists; the value under the key is not looked at.
    bool Prompt(int32_t id) const { return store->HasKey(SpecialTutorKey(id)); }

    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    TutorialLayout layout;
    TutorialManager* tutorial = nullptr;

private:
    // The part is centred on its parent, so siblings overlap. The flag sets the part's own state:
    // a shown part under a hidden parent is still not active in the hierarchy.
    SceneObject* Part(SceneObject& parent, const std::string& name, bool shown = true) {
        SceneObject* part = MakeRectObject(parent, name, {}, {100.0f, 60.0f});
        part->SetActive(shown);
        return part;
    }
    // The child must be called "label", as Line looks it up by that name. The bubble starts hidden
    // with an empty text, so a line found there later was put there by the controller.
    SceneObject* Bubble(SceneObject& parent, const std::string& name) {
        SceneObject* bubble = Part(parent, name, false);
        AddLabel(*MakeRectObject(*bubble, "label", {}, {380.0f, 160.0f}), "", 26.0f);
        return bubble;
    }
    void BuildLayer() {
        SceneObject& r = root();
        TutorialLayout& l = layout;
        l.headerGroup = Part(r, "header");
        // The loop fills the layout's pointers through their addresses. The name uses the child
        // count before the part is added, so revenueText becomes part0 and headerOverlay part8.
        // They all start shown, so a test that finds one hidden has seen the controller hide it.
        for (SceneObject** part : {&l.revenueText, &l.diamondDisplay, &l.settingButton, &l.nextBuy, &l.doubleProfit,
                                   &l.spinner, &l.footerGroup, &l.nextBuyOverlay, &l.headerOverlay}) {
            *part = Part(*l.headerGroup, "part" + std::to_string(l.headerGroup->children().size()));
        }
        l.nextBuyButton = AddButton(*l.nextBuy, "");
        // The canvas starts hidden while the phone under it is on, so showing the canvas is enough
        // to bring the phone up. Tests of the phone therefore ask for activeInHierarchy.
        l.tutorialCanvas = Part(r, "tutorial", false);
        l.overlay = Part(*l.tutorialCanvas, "overlay", false);
        l.phone = Part(*l.tutorialCanvas, "phone");
        l.phoneIncomingCall = Part(*l.phone, "call", false);
        AddImage(*l.phoneIncomingCall, "");
        l.bubble1 = Bubble(*l.phone, "bubble1");
        l.bubble3 = Bubble(*l.phone, "bubble3");
        l.phoneSmall = Part(*l.tutorialCanvas, "phoneSmall", false);
        l.bubbleSmall1 = Bubble(*l.phoneSmall, "bubbleSmall1");
        l.bubbleSmall2 = Bubble(*l.phoneSmall, "bubbleSmall2");
        l.cursor = Part(*l.tutorialCanvas, "cursor", false);
        for (size_t i = 0; i < l.cursorPos.size(); ++i) {
            // The anchors stand 40 units apart in x: anchor 0 at -200, anchor 5 at 0, anchor 9 at
            // 160. With distinct x values, a check of the hand's x tells which anchor it stands
            // on.
            l.cursorPos[i] = MakeRectObject(r, "anchor" + std::to_string(i), {-200.0f + 40.0f * static_cast<float>(i), 100.0f}, {30, 30});
        }
        // The four places differ, so the low-gain test can tell by x = 50 that the phone was put
        // at the last one.
        l.smallPhonePos = {Vector3{}, Vector3{10, 20, 0}, Vector3{30, 40, 0}, Vector3{50, 60, 0}};
        l.phoneOverlay = Part(*l.tutorialCanvas, "phoneOverlay", false);
        l.shopOverlay = Part(r, "shopOverlay", false);
        l.freeProfitButton = Part(r, "free", false);
        for (size_t i = 0; i < l.prestigeOverlays.size(); ++i) {
            l.prestigeOverlays[i] = Part(r, "cover" + std::to_string(i), false);
        }
        l.prestigeButton = Part(r, "renovate", false);
    }
};

TEST(TutorialResume, AStepInsideAScreenMovesToTheStepThatOpensItOrPastIt) {
    struct Case {
        int32_t stored;
        int32_t resumed;
    };
    // Steps 23, 26 and 30 to 32 go back to the step that opens their screen (22, 25 and 29), while
    // 33 and 36 move on to 34 and 37. The rest resume where they were.
    const Case cases[] = {{0, 0},   {5, 5},   {22, 22}, {23, 22}, {25, 25}, {26, 25}, {29, 29},
                          {30, 29}, {31, 29}, {32, 29}, {33, 34}, {34, 34}, {36, 37}, {37, 37}};
    for (const Case& c : cases) EXPECT_EQ(TutorialManager::ResumeStep(c.stored), c.resumed) << c.stored;
}

TEST_F(TutorialTest, ANewGameRingsAndStoresItsFirstStepAtOnce) {
    Launch(std::nullopt);
    EXPECT_TRUE(tutorial->isTutorial());
    // Launch wrote no step here, so the 0 comes from the controller; without its write this would
    // read -1.
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(layout.tutorialCanvas->activeSelf());
    EXPECT_TRUE(layout.phoneIncomingCall->activeSelf());
    EXPECT_TRUE(layout.overlay->activeSelf());
    // The header's parts wait for their steps.
    for (SceneObject* part : {layout.revenueText, layout.diamondDisplay, layout.footerGroup, layout.spinner}) {
        EXPECT_FALSE(part->activeSelf()) << part->name();
    }
    // Step 0 is ready only when the tower's opening scroll says so; a tap meanwhile does nothing.
    EXPECT_TRUE(tutorial->isTutorialPlaying());
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 0);
}

TEST_F(TutorialTest, TapsDuringThePopAndTheHalfSecondAfterAreDropped) {
    Launch(std::nullopt);
    tutorial->SetTutorialPlaying(false); // the opening scroll has ended
    Tap();
    ASSERT_EQ(tutorial->tutorialState(), 1);
    EXPECT_EQ(Line(layout.bubble1), "Halo! Aku Bayuseno, panggil saja Mas Bayu!");
    // Step 1's answer sequence runs 1.2 s, then the half second.
    for (int frame = 0; frame < 90; frame += 10) {
        // Tap runs one frame itself, so a pass is ten frames and the taps fall 0, 10, up to 80
        // frames into the wait. A dropped tap must not be kept for later either, or the step would
        // change in a following pass.
        Tap();
        Frames(9);
        ASSERT_EQ(tutorial->tutorialState(), 1) << "frame " << frame;
    }
    // Together with the loop this makes 120 frames since step 1 appeared, past the answer sequence
    // and its half second, so the next tap counts.
    Frames(30);
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 2);
    EXPECT_EQ(Line(layout.bubble1), "Kudengar kamu yang ditunjuk menggantikan posisiku sementara.");
    EXPECT_EQ(Stored(), 2);
    // The second line's pop (0.2 s) and its half second.
    Frames(30);
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 2);
    Settle();
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 3);
}

TEST_F(TutorialTest, ARelaunchPresentsTheResumedStep) {
    struct Case {
        int32_t stored;
        int32_t shown;       // the step presented
        bool running;        // the tutorial still runs
        // A pointer to member names the phone without needing a fixture object in the table; it is
        // applied to this test's layout further down.
        SceneObject* TutorialLayout::*phone; // the phone that shows, or null
    };
    const Case cases[] = {
        {4, 4, true, &TutorialLayout::phone},          {23, 22, true, &TutorialLayout::phone},
        {26, 25, true, &TutorialLayout::phone},        {31, 29, true, &TutorialLayout::phone},
        {33, 34, true, &TutorialLayout::phone},        {36, 37, false, nullptr},
        {37, 37, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // The cases share one store, so the keys of the previous case have to go first, or its
        // step and prompts would leak into this one.
        store->DeleteAll();
        for (const auto& child : root().children()) {
            // The previous controller is removed so that two of them do not answer the same taps.
            // The first pass finds none. Until Launch sets it again, the tutorial member must not
            // be used.
            if (child->name() == "services") child->Destroy();
        }
        Frame();
        Launch(c.stored, true);
        EXPECT_EQ(tutorial->tutorialState(), c.shown);
        EXPECT_EQ(tutorial->isTutorial(), c.running);
        EXPECT_EQ(layout.tutorialCanvas->activeSelf(), c.running);
        if (c.running) {
            EXPECT_EQ(Stored(), c.shown) << "the presented step is stored";
            EXPECT_TRUE((layout.*c.phone)->activeInHierarchy());
        } else {
            // A finished tutorial shows the whole play screen.
            for (SceneObject* part : {layout.revenueText, layout.diamondDisplay, layout.footerGroup, layout.spinner,
                                      layout.doubleProfit, layout.nextBuy}) {
                // The layer is built once for the whole test, so this pass starts from whatever
                // the running cases left hidden and the controller has to turn the parts on
                // itself.
                EXPECT_TRUE(part->activeSelf()) << part->name();
            }
        }
    }
}

TEST_F(TutorialTest, ASaveFromBeforeTheTutorialCountsAsFinished) {
    Launch(std::nullopt, true);
    EXPECT_FALSE(tutorial->isTutorial());
    EXPECT_EQ(Stored(), kFinishedTutorialState);
    // The prompts are marked as shown along with the steps, so a player with an older save is not
    // taught things they already know.
    for (const int32_t id : kSpecialTutorIds) EXPECT_TRUE(Prompt(id)) << id;
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
}

TEST_F(TutorialTest, ReportsAdvanceOnlyTheStepTheyNameAndOnlyWhenItIsReady) {
    Launch(4, true);
    // Step 4's line is still popping.
    tutorial->CheckTutorial(std::vector<int32_t>{4, 7, 9});
    // The report does name step 4, so it is the unfinished pop alone that holds it back. The same
    // report is accepted further down, once the line has settled.
    EXPECT_EQ(tutorial->tutorialState(), 4);
    Settle();
    tutorial->CheckTutorial(5);
    tutorial->CheckTutorial(std::vector<int32_t>{6, 8});
    EXPECT_EQ(tutorial->tutorialState(), 4) << "reports for other steps are ignored";
    tutorial->CheckTutorial(std::vector<int32_t>{4, 7, 9});
    EXPECT_EQ(tutorial->tutorialState(), 5);
    // Step 5 closes at once: ready for the revenue pop-up, then step 6 is ready at once too.
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    tutorial->CheckTutorial(5);
    EXPECT_EQ(tutorial->tutorialState(), 6);
    EXPECT_TRUE(layout.revenueText->activeSelf());
    // One report can name several steps, and the current one has to be among them. It moves a
    // single step: from 6 to 7, although 8 is in the list too.
    tutorial->CheckTutorial(std::vector<int32_t>{6, 8});
    EXPECT_EQ(tutorial->tutorialState(), 7);
    EXPECT_EQ(Line(layout.bubble1), "Tekan untuk memulai siaran dan mendapatkan profit");
    EXPECT_TRUE(layout.cursor->activeSelf());
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[0]);
}

TEST_F(TutorialTest, TheHandStandsOnTheControlItPointsAt) {
    Launch(25, true);
    ASSERT_TRUE(layout.cursor->activeSelf());
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[5]);
    // The hand lies under the tutorial canvas and the anchor under the root, so the test compares
    // position() and not their local positions.
    const Vector3 tip = layout.cursor->position();
    const Vector3 control = layout.cursorPos[5]->position();
    EXPECT_NEAR(tip.x, control.x, 1e-3f);
    EXPECT_NEAR(tip.y, control.y, 1e-3f);
    // The control moves (a scroll): the hand follows in the same frame's late update.
    layout.cursorPos[5]->SetLocalPosition({90.0f, -300.0f, 0.0f});
    Frame();
    EXPECT_NEAR(layout.cursor->position().y, layout.cursorPos[5]->position().y, 1e-3f);
    tutorial->MoveCursorTo(9);
    Frame();
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[9]);
    tutorial->MoveCursorTo(10); // no such anchor
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[9]);
}

TEST_F(TutorialTest, WhileTheBroadcastControlIsHiddenTheHandPointsAtTheDoorsPurchase) {
    SceneObject* doors = MakeRectObject(root(), "firstBuy", {150.0f, -200.0f}, {120.0f, 60.0f});
    // Entry 0 here is the substitute for anchor 0 while that anchor is inactive. The doors stand
    // at x = 150 and the anchor at -200, so the hand's x shows which of the two was chosen.
    layout.cursorPosWhileHidden[0] = doors;
    layout.cursorPos[0]->SetActive(false); // a closed floor shows no broadcast control
    Launch(4, true);
    EXPECT_EQ(tutorial->PointedControl(), doors);
    EXPECT_NEAR(layout.cursor->position().x, doors->position().x, 1e-3f);
    // The floor opens: the same anchor is its broadcast control again.
    layout.cursorPos[0]->SetActive(true);
    Frame();
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[0]);
    EXPECT_NEAR(layout.cursor->position().x, layout.cursorPos[0]->position().x, 1e-3f);
}

TEST_F(TutorialTest, AJumpOverTheNoticeLevelsStoresStepTwentyOneWithoutPresentingIt) {
    Launch(14, true);
    tutorial->BypassTutorial(18, true);
    EXPECT_EQ(tutorial->tutorialState(), 21);
    EXPECT_EQ(Stored(), 21);
    // Step 21 shows no line, so there is no pop to wait for and the report below is taken without
    // settling first.
    EXPECT_FALSE(tutorial->isTutorialPlaying());
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    // Step 21 waits for the fourth floor.
    tutorial->CheckTutorial(21);
    EXPECT_EQ(tutorial->tutorialState(), 22);
    EXPECT_EQ(Line(layout.bubble1), "Wah, menu toko sekarang bisa dibuka. Ayo kita lihat.");
}

TEST_F(TutorialTest, TheHostPromptComesBackWhenItWasNotFollowedByAHire) {
    Launch(13, true);
    Settle();
    // Prompt ids are kept under keys of their own, apart from the tutorial step: 19 is recorded
    // here while the step remains 13.
    tutorial->PlaySpecialTutorPref(19);
    EXPECT_TRUE(Prompt(19));
    EXPECT_EQ(Line(layout.bubble1), "Ayo pekerjakan pembawa acara di studio!");
    EXPECT_EQ(tutorial->PointedControl(), layout.cursorPos[2]);
    Settle();
    // The tap presents step 14, whose end re-arms the prompt that led to no hire.
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 14);
    EXPECT_FALSE(Prompt(19));
    tutorial->PlaySpecialTutorPref(19);
    EXPECT_TRUE(Prompt(19));
    Settle();
    // Hired: the second line, then the next tap closes the lesson for good.
    tutorial->PlaySpecialTutorPref(20);
    EXPECT_EQ(Line(layout.bubble1), "Bila dipekerjakan, pembawa acara akan memulai siaran secara otomatis.");
    Settle();
    Tap();
    EXPECT_TRUE(Prompt(21));
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
}

TEST_F(TutorialTest, APromptWhosePredecessorIsMissingShowsNothing) {
    Launch(21, true);
    // The store holds a step, so the prompts are not marked as shown at launch. Ids 20 and 21 lack
    // the one before them, and 39 lacks 38.
    for (const int32_t id : {20, 21, 39}) {
        tutorial->PlaySpecialTutorPref(id);
        EXPECT_FALSE(Prompt(id)) << id;
    }
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
}

TEST_F(TutorialTest, TheMilestonePromptShowsOncePerInstallation) {
    Launch(21, true);
    tutorial->PlaySpecialTutorPref(38);
    EXPECT_TRUE(Prompt(38));
    EXPECT_EQ(Line(layout.bubble1),
              "Profit dari setiap studio akan berganda setiap kali studio mencapai level tertentu.");
    EXPECT_TRUE(layout.tutorialCanvas->activeSelf());
    Settle();
    Tap();
    EXPECT_TRUE(Prompt(39));
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    // Waiting here makes sure the second request is refused because of the stored key and not
    // because the controller is still busy.
    Settle();
    tutorial->PlaySpecialTutorPref(38);
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf()) << "never again";
}

TEST_F(TutorialTest, AfterTheEndATapStillClosesAPendingPrompt) {
    Launch(kFinishedTutorialState, true);
    ASSERT_FALSE(tutorial->isTutorial());
    tutorial->PlaySpecialTutorPref(38);
    ASSERT_TRUE(layout.tutorialCanvas->activeSelf());
    Settle();
    Tap();
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    EXPECT_TRUE(Prompt(39));
}

TEST_F(TutorialTest, TheLowGainWarningShowsOnceAndATapOrTheBackKeyDismissesIt) {
    for (const bool byBackKey : {false, true}) {
        SCOPED_TRACE(byBackKey ? "back key" : "tap");
        store->DeleteAll();
        for (const auto& child : root().children()) {
            if (child->name() == "services") child->Destroy();
        }
        Frame();
        Launch(kFinishedTutorialState, true);
        // State 1 asks for the warning and SetSpecialTutorial then presents it. Dismissing it
        // moves the state to 2.
        tutorial->SetSpecialState(1);
        tutorial->SetSpecialTutorial();
        EXPECT_TRUE(layout.phoneSmall->activeInHierarchy());
        EXPECT_TRUE(layout.prestigeOverlays[3]->activeSelf());
        EXPECT_TRUE(tutorial->IsPhoneShown());
        EXPECT_EQ(layout.phoneSmall->localPosition().x, layout.smallPhonePos[3].x);
        EXPECT_EQ(Line(layout.bubbleSmall2), "<sprite name=rating_star> yang akan didapatkan\nmasih rendah, ayo kumpul-\n"
                                             "kan profit lebih banyak lagi.");
        // Neither closes it during the pop.
        tutorial->CheckSpecialTutorial(1);
        EXPECT_EQ(tutorial->specialState(), 1);
        Settle();
        if (byBackKey) {
            tutorial->CheckSpecialTutorial(1);
        } else {
            Tap();
        }
        EXPECT_EQ(tutorial->specialState(), 2);
        EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
        EXPECT_FALSE(layout.prestigeOverlays[3]->activeSelf());
        EXPECT_FALSE(tutorial->IsPhoneShown());
        // Nothing moves it back to idle in a launch: the next request is not warned about.
        Settle();
        // The report names state 1 while the state is 2, so it changes nothing.
        tutorial->CheckSpecialTutorial(1);
        EXPECT_EQ(tutorial->specialState(), 2);
    }
}

TEST_F(TutorialTest, TheEndShowsThePlayScreenWholeAndStopsTheTutorial) {
    Launch(34, true);
    EXPECT_EQ(Line(layout.bubble1), "Wah, gedung baru! Selamat datang di LUMO 2.0. Ayo kembangkan LUMO. Tower!");
    Settle();
    Tap();
    // 35 hands over to the renovation screen's reminder (the screen reports it), 36 waits for a tap.
    ASSERT_EQ(tutorial->tutorialState(), 35);
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    for (SceneObject* part : {layout.diamondDisplay, layout.settingButton, layout.nextBuy, layout.spinner,
                              layout.doubleProfit, layout.footerGroup}) {
        EXPECT_TRUE(part->activeSelf()) << part->name();
    }
    // Step 35 is left by a report, not by a tap, and it has no line on screen, so no settling is
    // needed before it.
    tutorial->CheckTutorial(35);
    ASSERT_EQ(tutorial->tutorialState(), 36);
    EXPECT_EQ(Line(layout.bubbleSmall2),
              "Jangan lupa periksa <sprite name=rating_star> yang dibutuhkan untuk membuka bonus.");
    EXPECT_TRUE(layout.prestigeOverlays[2]->activeSelf());
    Settle();
    Tap();
    EXPECT_EQ(tutorial->tutorialState(), 37);
    EXPECT_FALSE(tutorial->isTutorial());
    EXPECT_FALSE(layout.prestigeOverlays[2]->activeSelf());
    EXPECT_FALSE(layout.tutorialCanvas->activeSelf());
    // With 37 in the store, the next launch resumes at 37 and starts as finished.
    EXPECT_EQ(Stored(), 37);
    // Reports after the end are ignored.
    tutorial->CheckTutorial(37);
    EXPECT_EQ(tutorial->tutorialState(), 37);
}

} // namespace
} // namespace lumo
