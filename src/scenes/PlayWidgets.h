#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/ui/LayoutGroup.h"

#include <string>

namespace lumo {

class Button;
class CurrencyDisplay;
class Image;
class Label;
class PopUpItem;
class PopUpManager;
class SceneObject;

// The small builders every area of the play scene lays its objects out with: texts over art,
// pictures, money amounts, dims, and the panels and notices of the pop-up stacks. Nothing here
// keeps state; each call makes objects under the parent it is given and returns what it made.
namespace widgets {

// A label in its own object; text over art always carries a shadow so it reads on any background.
Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text, float fontSize,
            Color color, bool bold = true);
// Dark text straight on a light panel needs no shadow: takes it off and hands the label back.
Label* OnPanel(Label* label);
// A picture that lets taps through to what lies under it.
SceneObject* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite);
// The picture's image, for the callers that keep it.
Image* PictureImage(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite);
// A currency display on `object`, with its main label (first child, "main") and its magnitude word,
// centred together inside `padding`.
CurrencyDisplay* Money(SceneObject& object, float fontSize, Color color, Padding padding = {});
// The caption across a button, made the way MakeButton makes it, for the callers that keep it.
Label* Caption(Button& button, std::string text, float fontSize);
// A dim over the whole parent that takes the taps meant for what lies under it.
Image* DimLayer(SceneObject& parent, std::string name);
// A panel of the given size on a stack's layer, with its title on the banner; hidden until its
// stack shows it.
PopUpItem& Panel(PopUpManager& stack, std::string name, Vector2 size, const std::string& title);
// A notice of `stack`: a title, a line of text and its OK button, which closes it.
PopUpItem& Notice(PopUpManager& stack, std::string name, const std::string& title, const std::string& message);

} // namespace widgets
} // namespace lumo
