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

class UiTweensTest : public UiFixture {};

TEST_F(UiTweensTest, WidgetTweensReachTheirEnds) {
    struct Case {
        const char* name;
        std::function<void(SceneObject&)> start; // starts a one-second tween on widgets of the object
        std::function<float(SceneObject&)> read;
        float from, to;
    };
    const Case cases[] = {
        {"image alpha", [](SceneObject& o) { UiTweens::Fade(*o.GetComponent<Image>(), 0.0f, 1.0f); },
         [](SceneObject& o) { return o.GetComponent<Image>()->color().a; }, 1.0f, 0.0f},
        {"image colour", [](SceneObject& o) { UiTweens::Color(*o.GetComponent<Image>(), {0.0f, 0.5f, 1.0f, 1.0f}, 1.0f); },
         [](SceneObject& o) { return o.GetComponent<Image>()->color().g; }, 1.0f, 0.5f},
        {"group alpha", [](SceneObject& o) { UiTweens::Fade(*o.GetComponent<CanvasGroup>(), 0.2f, 1.0f); },
         [](SceneObject& o) { return o.GetComponent<CanvasGroup>()->alpha(); }, 1.0f, 0.2f},
        {"fill amount", [](SceneObject& o) { UiTweens::FillAmount(*o.GetComponent<Image>(), 0.25f, 1.0f); },
         [](SceneObject& o) { return o.GetComponent<Image>()->fillAmount(); }, 1.0f, 0.25f},
        {"scroll position",
         [](SceneObject& o) { UiTweens::NormalizedPosition(*o.GetComponent<ScrollView>(), {0.0f, 0.0f}, 1.0f); },
         [](SceneObject& o) { return o.GetComponent<ScrollView>()->verticalNormalizedPosition(); }, 1.0f, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = MakeRectObject(root(), "widget", {0.0f, 0.0f}, {200.0f, 200.0f});
        AddImage(*o, "art/ui/bar.svg");
        o->AddComponent<CanvasGroup>();
        ScrollView* view = AddScrollView(*o);
        view->content->rect()->sizeDelta.y = 1000.0f;
        Frame();
        c.start(*o);
        Frames(30);
        const float halfway = c.read(*o);
        EXPECT_GT(std::abs(halfway - c.from), 0.01f);
        EXPECT_GT(std::abs(halfway - c.to), 0.01f);
        Frames(35);
        EXPECT_NEAR(c.read(*o), c.to, 1e-4f);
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
    o->DestroyComponent(image);
    Frames(70); // would write through a dangling pointer if it did not check
    EXPECT_EQ(o->GetComponent<Image>(), nullptr);
}

TEST_F(UiTweensTest, OutsideALiveSceneTweensAreInert) {
    Scene offline("offline");
    Image* image = AddImage(*MakeRectObject(offline.root(), "i", {}, {10.0f, 10.0f}), "x.svg");
    UiTweens::Fade(*image, 0.0f, 1.0f);
    Frames(70);
    EXPECT_EQ(image->color().a, 1.0f);
}

} // namespace
} // namespace lumo::testing
