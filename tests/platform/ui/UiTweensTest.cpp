// Tweens on widgets: each reaches its end over its duration, and a widget removed on its own
// mid-tween is left alone.
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/UiTweens.h"
#include "support/UiFixture.h"

#include <cmath>
#include <functional>

namespace lumo::testing {
namespace {

// Runs tweens on live widgets and reads the animated value partway and after the end. Time
// advances only through Frame(), 1/60 of a second each, so a one-second tween takes 60 frames. The
// later tests cover a widget that goes away during its tween and one whose scene the engine never
// runs.
class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, WidgetTweensReachTheirEnds) {
    // The widgets of one object, handed to the cases as they are made.
    struct Widgets {
        Image* image;
        CanvasGroup* group;
        ScrollView* view;
    };
    struct Case {
        const char* name;
        std::function<void(Widgets&)> start; // starts a one-second tween on one of the widgets
        std::function<float(const Widgets&)> read;
        float from, to;
    };
    const Case cases[] = {
        {"image alpha", [](Widgets& w) { UiTweens::Fade(*w.image, 0.0f, 1.0f); },
         [](const Widgets& w) { return w.image->color().a; }, 1.0f, 0.0f},
        {"image colour", [](Widgets& w) { UiTweens::Color(*w.image, {0.0f, 0.5f, 1.0f, 1.0f}, 1.0f); },
         [](const Widgets& w) { return w.image->color().g; }, 1.0f, 0.5f},
        {"group alpha", [](Widgets& w) { UiTweens::Fade(*w.group, 0.2f, 1.0f); },
         [](const Widgets& w) { return w.group->alpha(); }, 1.0f, 0.2f},
        {"fill amount", [](Widgets& w) { UiTweens::FillAmount(*w.image, 0.25f, 1.0f); },
         [](const Widgets& w) { return w.image->fillAmount(); }, 1.0f, 0.25f},
        {"scroll position", [](Widgets& w) { UiTweens::NormalizedPosition(*w.view, {0.0f, 0.0f}, 1.0f); },
         [](const Widgets& w) { return w.view->verticalNormalizedPosition(); }, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = MakeRectObject(root(), "widget", {0.0f, 0.0f}, {200.0f, 200.0f});
        Widgets widgets{AddImage(*o, "art/ui/bar.svg"), o->AddComponent<CanvasGroup>(), AddScrollView(*o)};
        RectOf(*widgets.view->content).sizeDelta.y = 1000.0f;
        Frame();
        c.start(widgets);
        Frames(30);
        const float halfway = c.read(widgets);
        EXPECT_GT(std::abs(halfway - c.from), 0.01f);
        EXPECT_GT(std::abs(halfway - c.to), 0.01f);
        Frames(35);
        EXPECT_NEAR(c.read(widgets), c.to, 1e-4f);
        o->Destroy();
        Frame();
    }
}

TEST_F(UiTweensTest, AWidgetRemovedMidTweenIsNotWritten) {
    SceneObject* o = MakeRectObject(root(), "widget", {0.0f, 0.0f}, {100.0f, 100.0f});
    Image* image = AddImage(*o, "art/ui/bar.svg");
    Frame();
    UiTweens::Fade(*image, 0.0f, 1.0f);
    Frames(10);
    // Only the image goes; its object stays alive. The tween must therefore notice the loss of the
    // component and not just of the object.
    o->DestroyComponent(image);
    Frames(70); // would write through a dangling pointer if it did not check
    EXPECT_EQ(o->GetComponent<Image>(), nullptr);
}

TEST_F(UiTweensTest, OutsideALiveSceneTweensAreInert) {
    // This scene is never given to the engine, so the frames below step only the fixture's own
    // scene. The alpha must stay at 1, neither fading nor jumping to 0.
    Scene offline("offline");
    Image* image = AddImage(*MakeRectObject(offline.root(), "i", {}, {10.0f, 10.0f}), "x.svg");
    UiTweens::Fade(*image, 0.0f, 1.0f);
    Frames(70);
    EXPECT_EQ(image->color().a, 1.0f);
}

} // namespace
} // namespace lumo::testing
