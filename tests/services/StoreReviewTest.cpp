// The store review prompt: when it may appear, what each answer stores, and the link it opens.
#include "platform/PreferenceStore.h"
#include "support/TempFolder.h"
#include "platform/scene/Engine.h"
#include "support/FakeServices.h"
#include "services/StoreReviewScript.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using test::RecordingUrlOpener;

// Each test builds its own fixture with its own temporary folder, so no flag stored by one test
// reaches the next.
class StoreReviewTest : public ::testing::Test {
protected:
    StoreReviewTest() { store = PreferenceStore::Open(folder.Path() / "prefs.sqlite"); }
    void StartScene() {
        auto scene = std::make_unique<Scene>("play");
        // The scene owns the script; `review` only borrows it and stays valid as long as the
        // engine holds this scene.
        review = scene->root().AddComponent<StoreReviewScript>(*store, opener, "market://details?id=id.lumo.tower");
        // Connected before the first step, so a prompt raised in that frame would be counted too.
        review->onShowReview.Connect([this] { ++shown; });
        engine.SetScene(std::move(scene));
        engine.Step(0.01);
    }
    // Members are destroyed in reverse order: the engine with its scene goes before the opener and
    // the store the script refers to, and the store before the folder its file lies in.
    TempFolder folder;
    std::unique_ptr<PreferenceStore> store;
    RecordingUrlOpener opener;
    Engine engine;
    StoreReviewScript* review = nullptr;
    int shown = 0;
};

TEST_F(StoreReviewTest, FirstShownOnFloorSevenAfterARenovationAndOnlyOnce) {
    StartScene();
    // Floor 7 with zero renovations stays silent; the next call changes only the last argument to
    // 1, so that alone brings the prompt.
    review->CheckAfterPurchase(7, 3, 0);
    EXPECT_EQ(shown, 0) << "no renovation yet";
    review->CheckAfterPurchase(7, 3, 1);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(store->GetInt("revShown"), 1);
    review->CheckAfterPurchase(7, 4, 1);
    EXPECT_EQ(shown, 1) << "not twice";
    // Closed without an answer: no reminder, so floor 10 never brings it back.
    review->CheckAfterPurchase(10, 0, 1);
    EXPECT_EQ(shown, 1);
}

TEST_F(StoreReviewTest, LaterAsksAgainOnEachFirstPurchaseOfFloorTen) {
    StartScene();
    // The panel is opened directly, without a purchase, which already makes `shown` 1; the later
    // counts build on that.
    review->ShowPanel();
    review->OnClick_Later();
    EXPECT_EQ(store->GetInt("revRemind"), 1);
    review->CheckAfterPurchase(10, 5, 2);
    EXPECT_EQ(shown, 1) << "not its first purchase";
    review->CheckAfterPurchase(10, 0, 2);
    EXPECT_EQ(shown, 2);
    review->OnClick_Yes();
    // Comparing the whole list also shows that Later opened nothing and Yes opened the link once.
    EXPECT_EQ(opener.opened, std::vector<std::string>{"market://details?id=id.lumo.tower"});
    EXPECT_EQ(store->GetInt("revRemind"), 0);
    // Again a first purchase of floor 10, which raised the prompt before; with the reminder
    // cleared by Yes the count stays 2.
    review->CheckAfterPurchase(10, 0, 3);
    EXPECT_EQ(shown, 2);
}

TEST_F(StoreReviewTest, FlagsAreReadAtStartAndResetByTheDeveloperCommand) {
    // Both flags go into the store before the scene exists, since the script picks them up while
    // it starts.
    store->SetInt("revShown", 1);
    store->SetInt("revRemind", 1);
    StartScene();
    EXPECT_TRUE(review->isAlreadyShown);
    EXPECT_TRUE(review->isReminder);
    review->ResetReview();
    EXPECT_FALSE(review->isAlreadyShown || review->isReminder);
    EXPECT_FALSE(store->HasKey("revShown"));
}

TEST(DesktopUrlOpener, AcceptsOnlyPlainWebAndStoreLinks) {
    struct Case { const char* url; bool ok; };
    // The rejected rows cover a local file, a script, a line break inside an otherwise valid web
    // link, a command-line option and an empty text.
    const Case cases[] = {
        {"market://details?id=id.lumo.tower", true},
        {"https://example.invalid/app?id=id.lumo.tower", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"https://x.invalid/\nrm -rf", false},
        {"--help", false},
        {"", false},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopUrlOpener::IsAcceptable(c.url), c.ok) << c.url;
}

} // namespace
} // namespace lumo

#include "services/GameSettings.h"

namespace lumo {
namespace {

TEST(GameSettings, TheShippedFileNamesTheGamesStorePage) {
    std::string error;
    const auto settings = GameSettings::Load(LUMO_TEST_DATA_DIR "/settings.json", &error);
    // Stops the test here on failure, because the lines below dereference `settings`.
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->packageIdentifier, "id.lumo.tower");
    EXPECT_EQ(settings->StorePage(), "market://details?id=id.lumo.tower");
    EXPECT_TRUE(DesktopUrlOpener::IsAcceptable(settings->StorePage()));
    EXPECT_FALSE(GameSettings::Load("/nonexistent/settings.json", &error));
    EXPECT_EQ(error, "/nonexistent/settings.json: cannot be read");
}

} // namespace
} // namespace lumo
