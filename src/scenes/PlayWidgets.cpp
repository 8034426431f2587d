/*
 * Builds the play scene's common UI pieces by creating child objects, attaching platform
 * components and setting their defaults. Text and PictureImage switch raycasts off, so taps go on
 * to what lies beneath, while DimLayer keeps them on to stop taps. The larger pieces are made from
 * the smaller: Money places two Text labels in a layout row, and Notice fills a Panel with a
 * message and an OK button wired to its stack.
 */
#include "scenes/PlayWidgets.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShrinkToFit.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/PopUpItem.h"
#include "presentation/PopUpManager.h"
#include "scenes/ScenePalette.h"

namespace lumo::widgets {
namespace {

// The message spans y 115 to -15 and OK spans -90 to -170; RenovationBuilder adds a label at y
// -30, so moving either affects that notice too.
constexpr Vector2 kNoticeSize{540.0f, 420.0f};

} // namespace

Label* Text(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string text, float fontSize,
            Color color, bool bold) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Label* label = AddLabel(*o, std::move(text), fontSize, color);
    label->SetBold(bold);
    label->SetWordWrap(false);
    label->shadowColor = palette::kTextShadow;
    label->raycastTarget = false;
    return label;
}

// Text sets the shadow on every label, so this has to run on its result; a caller may still set
// another shadow colour afterwards.
Label* OnPanel(Label* label) {
    label->shadowColor.reset();
    return label;
}

Image* PictureImage(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite) {
    SceneObject* o = MakeRectObject(parent, std::move(name), position, size);
    Image* image = AddImage(*o, std::move(sprite));
    image->raycastTarget = false;
    return image;
}

SceneObject* Picture(SceneObject& parent, std::string name, Vector2 position, Vector2 size, std::string sprite) {
    return &PictureImage(parent, std::move(name), position, size, std::move(sprite))->object();
}

// "Rp1,2" and "Juta" side by side, centred together in the object whatever their widths.
CurrencyDisplay* Money(SceneObject& object, float fontSize, Color color, Padding padding) {
    object.MakeRect();
    auto* row = object.AddComponent<HorizontalLayoutGroup>();
    row->childAlignment = ChildAlignment::MiddleCenter;
    // Gap and magnitude word scale with the font: at size 40 the gap is 6 and the word is 24.8.
    row->spacing = fontSize * 0.15f;
    row->controlChildWidth = true;
    row->controlChildHeight = true;
    row->childForceExpandWidth = false;
    row->childForceExpandHeight = true;
    row->padding = padding;
    auto* display = object.AddComponent<CurrencyDisplay>();
    // Only a starting size for both labels, since the row controls their width and height.
    const Vector2 size = object.RectSize();
    display->mainText = Text(object, "main", {}, size, "Rp0", fontSize, color);
    display->notationText = Text(object, "notation", {}, size, "", fontSize * 0.62f, color);
    display->notationText->SetAlignment(HorizontalAlignment::Left, VerticalAlignment::Middle);
    // Long amounts ("Rp32,296 Sekstiliun") shrink to stay inside their frame.
    object.AddComponent<ShrinkToFit>();
    return display;
}

Label* Caption(Button& button, std::string text, float fontSize) {
    Label* label = AddLabel(*MakeStretchedObject(button.object(), "label"), std::move(text), fontSize);
    label->SetBold(true);
    // The button takes the press, not its text.
    label->raycastTarget = false;
    return label;
}

// The dim is returned active: the pop-up stacks switch it off themselves, while the renovation
// confirmation hides it along with its parent.
Image* DimLayer(SceneObject& parent, std::string name) {
    Image* dim = AddImage(*MakeStretchedObject(parent, std::move(name)), "", palette::kDim);
    dim->raycastTarget = true;
    return dim;
}

// The title follows the size: a 540 x 420 notice puts it at y 182.7, 420 wide. A width of 120 or
// less leaves it no room.
PopUpItem& Panel(PopUpManager& stack, std::string name, Vector2 size, const std::string& title) {
    SceneObject* panel = MakeRectObject(stack.Layer(), std::move(name), {}, size);
    // The panel takes its own taps; the dim around it takes the rest.
    AddImage(*panel, "art/ui/popup-panel.svg");
    // The title sits on the panel art's banner, near its top edge.
    Text(*panel, "title", {0.0f, size.y * 0.435f}, {size.x - 120.0f, 50.0f}, title, 34.0f, palette::kGold);
    auto* item = panel->AddComponent<PopUpItem>();
    panel->SetActive(false);
    return *item;
}

PopUpItem& Notice(PopUpManager& stack, std::string name, const std::string& title, const std::string& message) {
    PopUpItem& notice = Panel(stack, std::move(name), kNoticeSize, title);
    SceneObject& panel = notice.object();
    Label* text = OnPanel(Text(panel, "message", {0.0f, 50.0f}, {440.0f, 130.0f}, message, 28.0f, palette::kPlum, false));
    text->SetWordWrap(true);
    Button* ok = MakeButton(panel, "ok", {0.0f, -130.0f}, {220.0f, 80.0f}, "art/ui/button-green.svg", "OK", 32.0f);
    // The handler keeps this plain pointer, so the stack must outlive any press of the button.
    PopUpManager* owner = &stack;
    ok->onClick.Connect([owner] { owner->CloseLastPopUpToBottom(); });
    return notice;
}

} // namespace lumo::widgets
