#include "presentation/SplitBar.h"

#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"

namespace lumo {
namespace {

float WidthOf(const Image* image) { return image != nullptr ? image->object().RectSize().x : 0.0f; }

// Sets the drawn width whatever the anchors: the rect's size beyond its anchors' span takes the change.
void SetWidth(Image* image, float width) {
    if (image == nullptr) return;
    RectTransform& rect = image->object().MakeRect();
    rect.sizeDelta.x += width - image->object().RectSize().x;
}

void Tint(Image* image, Color color) {
    if (image != nullptr) image->SetColor(color);
}

} // namespace

void SplitBar::Start() {
    if (!measured) TakeInitialSizes();
    Refresh();
}

void SplitBar::Update() { Refresh(); }

void SplitBar::Refresh() {
    if (!measured) TakeInitialSizes();
    Tint(leftImage, color);
    Tint(midImage, color);
    Tint(rightImage, color);
    const float fill = fillAmount;
    const float caps = leftWidth + rightWidth;
    if (fill <= 0.0f) {
        SetWidth(leftImage, 0.0f);
        SetWidth(midImage, 0.0f);
        SetWidth(rightImage, 0.0f);
    } else if (totalLength <= 0.0f || fill * totalLength <= caps) {
        // Too short for whole caps: two half-length caps meet with no middle between them.
        const float half = fill * totalLength / 2.0f;
        SetWidth(leftImage, half);
        SetWidth(midImage, 0.0f);
        SetWidth(rightImage, half);
    } else {
        SetWidth(leftImage, leftWidth);
        SetWidth(midImage, fill * totalLength - caps);
        SetWidth(rightImage, rightWidth);
    }
}

void SplitBar::TakeInitialSizes() {
    measured = true;
    leftWidth = WidthOf(leftImage);
    midWidth = WidthOf(midImage);
    rightWidth = WidthOf(rightImage);
    totalLength = leftWidth + midWidth + rightWidth;
}

} // namespace lumo
