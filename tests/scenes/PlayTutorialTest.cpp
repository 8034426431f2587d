// The tutorial on the real play scene, met as a new player or a returning one: what a first start
// shows and stores, the back key while a phone shows, a relaunch inside the shop lesson, and a save
// from before the tutorial existed.
#include "PlayRun.h"

#include "economy/PreferenceKeys.h"

#include <gtest/gtest.h>

#include <memory>

namespace lumo {
namespace {

using namespace PreferenceKeys;

class PlayTutorialTest : public ::testing::Test {
protected:
    void Launch() {
        PlayRunSetup setup;
        setup.withTutorial = true;
        run = std::make_unique<PlayRun>(folder.Path(), std::move(setup));
        run->Frames(3);
    }
    void Relaunch() {
        run.reset();
        Launch();
    }
    void PressBack() {
        run->headless->input().PushBack();
        run->Frames(2);
        run->Wait(0.3);
    }
    // A press anywhere, as a script's tap on the phone is: whatever lies there takes it.
    void TapAnywhere() {
        run->ui->TapAt({0.0f, 0.0f});
        run->Frames(1);
    }
    int32_t Stored() const { return run->store->GetInt(PREF_TUTORIAL_STATE, -1); }

    TempFolder folder;
    std::unique_ptr<PlayRun> run;
};

TEST_F(PlayTutorialTest, AFirstStartRingsHidesTheHeaderAndIgnoresTheBackKey) {
    Launch();
    EXPECT_EQ(Stored(), 0);
    EXPECT_TRUE(run->Shown("play/tutorial/phone"));
    EXPECT_TRUE(run->Shown("play/tutorial/phone/incomingCall"));
    for (const char* part : {"play/header/money", "play/header/diamonds", "play/header/buyAmount", "play/footer"}) {
        EXPECT_FALSE(run->Shown(part)) << part;
    }
    // The tower rolls down first; then the back key while the phone shows changes nothing.
    run->Wait(2.7);
    PressBack();
    EXPECT_TRUE(run->Shown("play/tutorial/phone"));
    EXPECT_EQ(Stored(), 0);
    // A tap anywhere answers.
    TapAnywhere();
    EXPECT_EQ(Stored(), 1);
    EXPECT_EQ(run->Text("play/tutorial/phone/bubble1/label"), "Halo! Aku Bayuseno, panggil saja Mas Bayu!");
}

TEST_F(PlayTutorialTest, ARelaunchInsideTheShopLessonOpensItAgainFromTheFooter) {
    Launch();
    run->Wait(1.0);
    run->store->SetInt(PREF_TUTORIAL_STATE, 23);
    Relaunch();
    run->Wait(0.8);
    EXPECT_EQ(Stored(), 22);
    EXPECT_EQ(run->Text("play/tutorial/phone/bubble1/label"), "Wah, menu toko sekarang bisa dibuka. Ayo kita lihat.");
    ASSERT_TRUE(run->Shown("play/footer/shop"));
    ASSERT_TRUE(run->Tap("play/footer/shop"));
    run->Wait(0.8);
    EXPECT_EQ(Stored(), 23);
    EXPECT_TRUE(run->Shown("play/tutorial/phoneSmall"));
    // The small phone shows over the shop: the back key neither closes the shop nor the lesson.
    PressBack();
    EXPECT_TRUE(run->Shown("play/footerTabPopUp/shopPanel"));
    EXPECT_TRUE(run->Shown("play/tutorial/phoneSmall"));
    // The free offer leaves the lesson; then the back key works again.
    const double before = run->Money();
    ASSERT_TRUE(run->Tap("play/footerTabPopUp/shopPanel/freeProfit"));
    EXPECT_EQ(Stored(), 24);
    EXPECT_FALSE(run->Shown("play/tutorial/phoneSmall"));
    EXPECT_GE(run->Money(), before) << "the free offer takes nothing";
    run->Wait(0.5);
    PressBack();
    PressBack();
    EXPECT_FALSE(run->Shown("play/footerTabPopUp/shopPanel"));
}

TEST_F(PlayTutorialTest, ASaveFromBeforeTheTutorialStartsOnTheWholePlayScreen) {
    Launch();
    run->Wait(1.0);
    run.reset();
    // The same save, as a version without the tutorial left it.
    {
        auto store = PreferenceStore::Open(folder.Path() / "prefs.db");
        ASSERT_TRUE(store->HasKey(PREF_LOCAL_SAVE));
        store->DeleteKey(PREF_TUTORIAL_STATE);
    }
    Launch();
    EXPECT_EQ(Stored(), kFinishedTutorialState);
    EXPECT_FALSE(run->Shown("play/tutorial"));
    for (const char* part : {"play/header/money", "play/header/buyAmount", "play/footer"}) {
        EXPECT_TRUE(run->Shown(part)) << part;
    }
}

} // namespace
} // namespace lumo
