/*
 * Builds interface objects in layers: every object made here comes from the longer MakeRectObject,
 * and the button and scroll view builders stack images, labels and masks on top. The pointers
 * returned are borrowed, since objects belong to their parents and widgets to their objects.
 * AddScrollView reads the object's size while building, so that size has to be set beforehand.
 */
#include "platform/ui/UiBuilders.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Mask.h"
#include "platform/ui/ScrollView.h"

namespace lumo {

SceneObject* MakeRectObject(SceneObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 position, Vector2 size) {
    SceneObject* o = parent.AddChild(std::move(name));
    RectTransform& r = o->MakeRect();
    r.anchorMin = anchorMin;
    r.anchorMax = anchorMax;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return o;
}

SceneObject* MakeRectObject(SceneObject& parent, std::string name, Vector2 position, Vector2 size) {
    const Vector2 centre{0.5f, 0.5f};
    return MakeRectObject(parent, std::move(name), centre, centre, centre, position, size);
}

SceneObject* MakeStretchedObject(SceneObject& parent, std::string name, Padding inset) {
    SceneObject* o = MakeRectObject(parent, std::move(name), {0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {}, {});
    RectTransform& r = o->MakeRect(); // made just above: hands back the same rect
    // With stretched anchors the size is relative to the parent's, so insets shrink it and their
    // difference shifts the centre. In a parent 800 wide, left 10 and right 30 give a size of -40
    // and a position of -10: 760 wide, running from 10 to 770.
    r.sizeDelta = {-(inset.left + inset.right), -(inset.top + inset.bottom)};
    r.anchoredPosition = {(inset.left - inset.right) * 0.5f, (inset.bottom - inset.top) * 0.5f};
    return o;
}

Canvas* AddCanvas(SceneObject& root) {
    auto* canvas = root.AddComponent<Canvas>();
    // Also sized now, for scenes that lay out before they run.
    canvas->SetDesignSize(canvas->designSize());
    return canvas;
}

Image* AddImage(SceneObject& object, std::string sprite, Color color) {
    // An object that already has a rect gets the same one back, so a size set earlier survives.
    object.MakeRect();
    auto* image = object.AddComponent<Image>(std::move(sprite));
    image->SetColor(color);
    return image;
}

Label* AddLabel(SceneObject& object, std::string text, float fontSize, Color color, HorizontalAlignment horizontal,
                VerticalAlignment vertical) {
    object.MakeRect();
    auto* label = object.AddComponent<Label>(std::move(text), fontSize);
    label->SetColor(color);
    label->SetAlignment(horizontal, vertical);
    return label;
}

Button* AddButton(SceneObject& object, std::string sprite, std::function<void()> onClick) {
    Image* image = AddImage(object, std::move(sprite));
    auto* button = object.AddComponent<Button>();
    button->targetImage = image;
    // An empty function is not connected, because calling it on a click would throw.
    if (onClick) button->onClick.Connect(std::move(onClick));
    return button;
}

Button* MakeButton(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite,
                   std::string text, float fontSize) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Button* button = AddButton(*o, std::move(sprite));
    if (!text.empty()) {
        Label* label = AddLabel(*MakeStretchedObject(*o, "label"), std::move(text), fontSize);
        label->SetBold(true);
        // The button takes the press, not its text.
        label->raycastTarget = false;
    }
    return button;
}

ScrollView* AddScrollView(SceneObject& object, bool vertical) {
    object.MakeRect();
    SceneObject* viewport = MakeStretchedObject(object, "viewport");
    // An invisible picture over the view, so a drag anywhere on it hits the view.
    AddImage(*viewport, "", Color{1.0f, 1.0f, 1.0f, 0.0f});
    viewport->AddComponent<Mask>()->showMaskGraphic = false;
    // The pivot sits on the edge where scrolling starts, so content that grows extends away from
    // it: a vertical content going from 600 to 1500 keeps its top and gains 900 below. The length
    // along the scrolling axis is copied from the object once and does not follow later resizing;
    // across it, the anchors stretch the content with the viewport.
    SceneObject* content = vertical ? MakeRectObject(*viewport, "content", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.5f, 1.0f}, {},
                                                     {0.0f, object.RectSize().y})
                                    : MakeRectObject(*viewport, "content", {0.0f, 0.0f}, {0.0f, 1.0f}, {0.0f, 0.5f}, {},
                                                     {object.RectSize().x, 0.0f});
    auto* view = object.AddComponent<ScrollView>();
    view->viewport = viewport;
    view->content = content;
    view->vertical = vertical;
    view->horizontal = !vertical;
    return view;
}

} // namespace lumo
