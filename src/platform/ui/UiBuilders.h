#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/LayoutGroup.h"

#include <functional>
#include <string>

namespace lumo {

class Button;
class Canvas;
class Image;
class Label;
class SceneObject;
class ScrollView;

// Short builders for authored scenes, which create hundreds of interface objects: each makes one
// object or adds one widget with the fields scenes set most, and returns it for the rest.

// A child with a rect: anchors and pivot (0..1), anchored position and size (canvas units).
SceneObject* MakeRectObject(SceneObject& parent, std::string name, Vector2 anchorMin, Vector2 anchorMax, Vector2 pivot,
                            Vector2 position, Vector2 size);
// Anchored at the parent's centre, pivot at its own centre.
SceneObject* MakeRectObject(SceneObject& parent, std::string name, Vector2 position, Vector2 size);
// Stretched over the parent, `inset` in from its edges.
SceneObject* MakeStretchedObject(SceneObject& parent, std::string name, Padding inset = {});

// Makes `root` an interface root of the design size.
Canvas* AddCanvas(SceneObject& root);
Image* AddImage(SceneObject& object, std::string sprite, Color color = {});
Label* AddLabel(SceneObject& object, std::string text, float fontSize, Color color = {},
                HorizontalAlignment horizontal = HorizontalAlignment::Center,
                VerticalAlignment vertical = VerticalAlignment::Middle);
// An image with the sprite and a button over it; `onClick` is connected when given.
Button* AddButton(SceneObject& object, std::string sprite, std::function<void()> onClick = {});
// A centred button object with its picture and, when `text` is not empty, a stretched child
// "label" with the text (bold, centred).
Button* MakeButton(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite,
                   std::string text = {}, float fontSize = 32.0f);
// A scroll view on `object` with a stretched, masking child "viewport" and its child "content"
// (across the viewport's width and at its top for a vertical view; across its height and at its
// left for a horizontal one), sized by the content's own rect.
ScrollView* AddScrollView(SceneObject& object, bool vertical = true);

} // namespace lumo
