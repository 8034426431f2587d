#include "tower/Helpers.h"

#include "platform/Log.h"
#include "platform/render/Renderer.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectUtility.h"
#include "platform/ui/UiSystem.h"
#include "tower/HireHostButton.h"

#include <array>

namespace lumo {
namespace {

// The nominal pixel size of a picture, as the renderer of the image's engine knows it; {0,0}
// when there is no renderer or the picture is unknown.
Vector2 PictureSize(const Image& image, const std::string& picture) {
    const UiSystem* ui = UiSystem::Of(image.engine());
    if (picture.empty() || ui == nullptr || ui->renderer() == nullptr) return {};
    return ui->renderer()->ImageSize(picture);
}

// One axis of the rule: the current length scaled by new over old, or left as it is when either
// picture's length is unknown (a zero would collapse the box for good).
float Scaled(float current, float newLength, float oldLength) {
    if (newLength <= 0.0f || oldLength <= 0.0f) return current;
    return current * newLength / oldLength;
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

Vector2 Helpers::GetSkinImageSize(const Image& image, const std::string& newSkin) {
    const Vector2 current = image.object().RectSize();
    const Vector2 shown = PictureSize(image, image.sprite());
    const Vector2 next = PictureSize(image, newSkin);
    return {Scaled(current.x, next.x, shown.x), Scaled(current.y, next.y, shown.y)};
}

void Helpers::SetBoxSize(SceneObject& object, Vector2 size) {
    if (object.rect() == nullptr) return;
    RectUtility::SetSizeAlong(object, Axis::Horizontal, size.x);
    RectUtility::SetSizeAlong(object, Axis::Vertical, size.y);
}

std::optional<Color> Helpers::ParseHtmlColor(std::string_view text) {
    if (text.size() != 7 && text.size() != 9) return std::nullopt;
    if (text.front() != '#') return std::nullopt;
    std::array<float, 4> channels{0.0f, 0.0f, 0.0f, 1.0f};
    for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        const int high = HexDigit(text[i * 2 + 1]);
        const int low = HexDigit(text[i * 2 + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    return Color{channels[0], channels[1], channels[2], channels[3]};
}

void Helpers::ApplyHireButtonLook(Image* background, Button* button, const HireButtonLook& look) {
    // An unset look keeps the authored pictures.
    if (background != nullptr && !look.normalSprite.empty()) background->SetSprite(look.normalSprite);
    if (button == nullptr) return;
    button->normalSprite = look.normalSprite;
    button->pressedSprite = look.pressedSprite;
    button->disabledSprite = look.disabledSprite;
    // The button puts its state picture over the background only when its state changes; at rest
    // that picture would still be the old look's, so it is dropped to let the new background show.
    if (button->targetImage != nullptr && button->state() == SelectionState::Normal) {
        button->targetImage->SetOverrideSprite({});
    }
}

TowerManager* Helpers::BoundTower(TowerManager* bound, bool& logged, std::string_view part) {
    if (bound == nullptr && !logged) {
        logged = true;
        Log::Warning(std::string(part) + ": no tower controller was given; the tower is not told");
    }
    return bound;
}

} // namespace lumo
