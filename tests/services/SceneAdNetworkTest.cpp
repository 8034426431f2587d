// The play scene's own test ad network: it hears every frame of the engine from its start and
// leaves the engine when it goes, whether its object is destroyed or the scene ends. A network
// left registered after it went is called from freed memory, which the sanitizer build reports.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "services/SceneAdNetwork.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lumo::testing {
namespace {

constexpr double kFrame = 0.1;
constexpr float kDelay = 0.45f; // ready during the fifth frame of 0.1 s

TestAdBehaviour Quick() {
    TestAdBehaviour behaviour;
    behaviour.loadDelaySeconds = kDelay;
    return behaviour;
}

class SceneAdNetworkTest : public ::testing::Test {
public: // the cases' steps reach the fixture through a reference to it
    SceneAdNetworkTest() { Restart(); }

    // A new scene holding the component on its services object, replacing the last one.
    void Restart() {
        auto scene = std::make_unique<Scene>("play");
        holder = scene->root().AddChild("services");
        own = holder->AddComponent<SceneAdNetwork>(Quick());
        engine.SetScene(std::move(scene));
    }
    // The services object of the scene now running; null when it or the scene is gone.
    const SceneObject* Services() const {
        const Scene* scene = engine.scene();
        return scene != nullptr ? scene->root().FindChild("services") : nullptr;
    }
    std::string SceneName() const {
        const Scene* scene = engine.scene();
        return scene != nullptr ? scene->root().name() : std::string();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Step(kFrame);
    }

    Engine engine;
    SceneObject* holder = nullptr;
    SceneAdNetwork* own = nullptr;
};

// The second network's placements are ready the load delay after it is initialised, counted in
// the frames the network hears: ready after the fifth frame and not the fourth, so it heard the
// first frame (the one its component started in) and every one after.
TEST_F(SceneAdNetworkTest, FromTheFirstFrameTheNetworkHearsEveryFrame) {
    own->network.Initialize("game", true);
    Frames(4);
    EXPECT_FALSE(own->network.IsReady("rewardedVideo"));
    Frames(1);
    EXPECT_TRUE(own->network.IsReady("rewardedVideo"));
}

TEST_F(SceneAdNetworkTest, AnInactiveHolderLeavesTheNetworkDeafUntilItStarts) {
    holder->SetActive(false);
    own->network.Initialize("game", true);
    Frames(10);
    EXPECT_FALSE(own->network.IsReady("rewardedVideo")) << "no frames heard before the component starts";
    holder->SetActive(true);
    Frames(5);
    EXPECT_TRUE(own->network.IsReady("rewardedVideo"));
}

TEST_F(SceneAdNetworkTest, TheNetworkLeavesTheEngineWhenItGoes) {
    using Step = void (*)(SceneAdNetworkTest&);
    using Check = bool (*)(const SceneAdNetworkTest&);
    struct Case {
        const char* name;
        Step end;
        Check gone; // the component and its network are no more
    };
    const Case cases[] = {
        {"its object destroyed", [](SceneAdNetworkTest& t) { t.holder->Destroy(); },
         [](const SceneAdNetworkTest& t) { return t.SceneName() == "play" && t.Services() == nullptr; }},
        {"the component destroyed", [](SceneAdNetworkTest& t) { t.holder->DestroyComponent(t.own); },
         [](const SceneAdNetworkTest& t) {
             const SceneObject* services = t.Services();
             return services != nullptr && services->GetComponent<SceneAdNetwork>() == nullptr;
         }},
        {"the scene replaced", [](SceneAdNetworkTest& t) { t.engine.SetScene(std::make_unique<Scene>("next")); },
         [](const SceneAdNetworkTest& t) { return t.SceneName() == "next"; }},
        {"the scene ended", [](SceneAdNetworkTest& t) { t.engine.SetScene(nullptr); },
         [](const SceneAdNetworkTest& t) { return t.engine.scene() == nullptr; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Frames(2);
        c.end(*this);
        Frames(3); // would call the freed network if it were still registered
        EXPECT_TRUE(c.gone(*this));
    }
}

} // namespace
} // namespace lumo::testing
