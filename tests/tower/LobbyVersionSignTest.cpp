// The lobby's version sign: written when it starts, and after that following whichever skin the
// tower controller wears, through changes, a change back and no skin at all.
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Label.h"
#include "tower/LobbyVersionSign.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace lumo::test {
namespace {

TowerSkin Named(const std::string& name) {
    TowerSkin skin;
    skin.name = name;
    return skin;
}

// The sign on a label of its own; the tower's controller sits on an inactive object, so it never
// starts and only the test changes the skin it wears.
class LobbyVersionSignTest : public ::testing::Test {
protected:
    void Build(bool withTower, const TowerSkin* worn) {
        auto scene = std::make_unique<Scene>("play");
        SceneObject& root = scene->root();
        SceneObject* asleep = root.AddChild("asleep");
        asleep->SetActive(false);
        tower = asleep->AddChild("tower")->AddComponent<TowerManager>();
        tower->selectedSkin = worn;
        SceneObject* sign = root.AddChild("version");
        text = sign->AddComponent<Label>("placeholder");
        auto* component = sign->AddComponent<LobbyVersionSign>();
        component->tower = withTower ? tower : nullptr;
        component->text = text;
        engine.SetScene(std::move(scene));
    }
    void Frame() { engine.Step(1.0 / 60.0); }

    Engine engine;
    TowerManager* tower = nullptr;
    Label* text = nullptr;
    const TowerSkin first = Named("LUMO. 1.0");
    const TowerSkin second = Named("LUMO. 2.0");
};

TEST_F(LobbyVersionSignTest, TheFirstFrameWritesTheWornSkinOrClearsTheSign) {
    struct Case {
        const char* name;
        bool withTower;
        bool wearing;
        const char* shown;
    };
    const Case cases[] = {
        {"a skin worn", true, true, "LUMO. 1.0"},
        {"no skin yet", true, false, ""},
        {"no tower", false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(c.withTower, c.wearing ? &first : nullptr);
        Frame();
        EXPECT_EQ(text->text(), c.shown);
    }
}

TEST_F(LobbyVersionSignTest, TheSignFollowsEveryChangeOfSkinWithinTheFrame) {
    Build(true, nullptr);
    Frame();
    const TowerSkin* const worn[] = {&first, &second, &first, nullptr, &second};
    for (const TowerSkin* skin : worn) {
        const std::string expected = skin != nullptr ? skin->name : "";
        SCOPED_TRACE(expected);
        tower->selectedSkin = skin;
        Frame();
        EXPECT_EQ(text->text(), expected);
    }
}

} // namespace
} // namespace lumo::test
