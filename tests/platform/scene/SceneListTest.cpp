// The application's scene list: switching by name and loading the scene after the current one.
#include "support/StartupRecipes.h"
#include "platform/scene/SceneList.h"

#include <gtest/gtest.h>

namespace lumo {
namespace {

using testing::SteppedRecipe;

// Drives a scene list holding three recipes, logo, loading and play in that order, against a live
// engine. Each factory notes its name in a shared record before handing back a recipe, so a test
// can tell which scenes were built and when. Switching by name takes effect within the call, while
// loading the next scene returns a handle whose progress moves as frames are stepped.
class SceneListTest : public ::testing::Test {
protected:
    SceneListTest() {
        for (const char* name : {"logo", "loading", "play"}) {
            const std::string root = name;
            // The factory runs long after this loop iteration, so it holds its own copy of the
            // name.
            scenes.Add(root, [root, this] {
                made.push_back(root);
                return std::make_unique<SteppedRecipe>(root, 3);
            });
        }
    }
    std::string Current() const { return engine.scene() != nullptr ? engine.scene()->root().name() : ""; }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(1.0 / 60.0);
    }

    // Declared before the list, which is constructed from it and is destroyed first.
    Engine engine;
    SceneList scenes{engine};
    std::vector<std::string> made; // recipes made, in order
};

TEST_F(SceneListTest, SwitchToBuildsTheNamedSceneInFullAtOnce) {
    ASSERT_TRUE(scenes.SwitchTo("loading"));
    EXPECT_EQ(Current(), "loading");
    EXPECT_NE(engine.scene()->Find("loading/part-2"), nullptr);
    EXPECT_EQ(made, std::vector<std::string>{"loading"});
}

TEST_F(SceneListTest, AnUnknownNameChangesNothing) {
    scenes.SwitchTo("logo");
    EXPECT_FALSE(scenes.SwitchTo("credits"));
    EXPECT_EQ(Current(), "logo");
    EXPECT_EQ(scenes.LoadNextAsync("credits"), nullptr);
}

TEST_F(SceneListTest, LoadNextAsyncBuildsTheFollowingSceneInTheBackground) {
    scenes.SwitchTo("loading");
    const std::shared_ptr<SceneLoad> load = scenes.LoadNextAsync("loading");
    ASSERT_NE(load, nullptr);
    // No frame has been stepped yet: the recipe is made inside the LoadNextAsync call itself.
    EXPECT_EQ(made.back(), "play");
    load->allowSceneActivation = false;
    Frames(6);
    EXPECT_EQ(Current(), "loading") << "held back until allowed";
    EXPECT_FLOAT_EQ(load->progress, 0.9f);
    load->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(Current(), "play");
    EXPECT_TRUE(load->isDone);
}

TEST_F(SceneListTest, TheLastSceneHasNothingAfterIt) {
    EXPECT_EQ(scenes.LoadNextAsync("play"), nullptr);
    // The lookup goes by the name passed in, not by the current scene, as none was switched to
    // here.
    EXPECT_TRUE(made.empty());
}

TEST_F(SceneListTest, ScenesKeepTheOrderTheyWereFirstAddedIn) {
    // Adding a known name swaps its factory but keeps its place, so the size stays 3 and the index
    // 1.
    scenes.Add("loading", [] { return std::make_unique<SteppedRecipe>("loading", 1); });
    EXPECT_EQ(scenes.size(), 3u);
    EXPECT_EQ(scenes.IndexOf("logo"), 0);
    EXPECT_EQ(scenes.IndexOf("loading"), 1);
    EXPECT_EQ(scenes.IndexOf("play"), 2);
    EXPECT_EQ(scenes.IndexOf("credits"), -1);
    scenes.SwitchTo("loading");
    EXPECT_EQ(engine.scene()->Find("loading/part-1"), nullptr) << "the replacing factory builds it";
}

} // namespace
} // namespace lumo
