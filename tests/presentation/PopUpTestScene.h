#pragma once
// A live scene with one pop-up stack on its own layer, two items in it and a dim, for the tests of
// the stacks and of the back key.
#include "platform/input/Input.h"
#include "platform/scene/Engine.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiSystem.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"

#include <limits>
#include <memory>
#include <string>

namespace lumo::testing {

// One stack as the play scene hangs it: the layer holds the dim and the items, all hidden.
struct TestStack {
    PopUpManager* manager = nullptr;
    SceneObject* layer = nullptr;
    PopUpItem* a = nullptr;
    PopUpItem* b = nullptr;

    // NaN, which no expectation accepts, when the layer has lost its rect.
    float LayerY() const {
        const RectTransform* rect = layer->rect();
        return rect != nullptr ? rect->anchoredPosition.y : std::numeric_limits<float>::quiet_NaN();
    }
    size_t Count() const { return manager->CurrentlyShownPopUps().size(); }
};

class PopUpTestScene {
public:
    PopUpTestScene() {
        auto scene = std::make_unique<Scene>("play");
        AddCanvas(scene->root());
        root = &scene->root();
        engine.SetScene(std::move(scene));
    }

    // A stack named `name`; the manager sits beside its layer, not on it.
    TestStack AddStack(const std::string& name, bool withOverlay) {
        TestStack stack;
        stack.layer = MakeStretchedObject(*root, name);
        SceneObject* owner = root->AddChild(name + "-manager");
        stack.manager = owner->AddComponent<PopUpManager>();
        stack.manager->layer = stack.layer;
        if (withOverlay) {
            SceneObject* dim = MakeStretchedObject(*stack.layer, "dim");
            stack.manager->overlay = AddImage(*dim, "art/ui/dim.svg");
            dim->SetActive(false);
        }
        stack.a = AddItem(*stack.layer, "a");
        stack.b = AddItem(*stack.layer, "b");
        stack.layer->SetActive(false);
        return stack;
    }

    void Frame() { engine.Step(1.0 / 60.0); }
    // Long enough for any slide (0.1 s) to end.
    void Settle() {
        for (int i = 0; i < 12; ++i) Frame();
    }

    Engine engine;
    Input input;
    UiSystem ui{engine, input, nullptr};
    SceneObject* root = nullptr;

private:
    static PopUpItem* AddItem(SceneObject& layer, const std::string& name) {
        SceneObject* panel = MakeRectObject(layer, name, {0.0f, 0.0f}, {600.0f, 700.0f});
        panel->SetActive(false);
        return panel->AddComponent<PopUpItem>();
    }
};

} // namespace lumo::testing
