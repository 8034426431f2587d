#pragma once
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutProvider.h"

#include <string>

namespace lumo {

class Renderer;

enum class ImageType {
    Simple, // the whole picture over the rect
    Filled, // a part of it, as a bar or a clock hand would uncover it
};

enum class FillMethod { Horizontal, Vertical, Radial360 };

// Where a fill starts. Horizontal fills use Left (and anything but Right) or Right, vertical fills
// Bottom or Top; a radial fill starts at the middle of that edge and turns about the centre.
enum class FillOrigin { Bottom, Right, Top, Left };

// A picture (a path under data/, e.g. "art/ui/button.svg") drawn over its rect, tinted by its
// colour; with no picture it draws its colour flat. Filled images show `fillAmount` of it:
// progress bars and radial timers. Owned by its object.
class Image : public Graphic, public LayoutProvider {
public:
    Image() = default;
    explicit Image(std::string spritePath);

    const std::string& sprite() const { return spritePath; }
    void SetSprite(std::string path) { spritePath = std::move(path); }
    // A picture shown in place of the sprite while set (a button's pressed picture); empty: none.
    const std::string& overrideSprite() const { return overridePath; }
    void SetOverrideSprite(std::string path) { overridePath = std::move(path); }
    // What is drawn: the override when set, otherwise the sprite.
    const std::string& activeSprite() const { return overridePath.empty() ? spritePath : overridePath; }

    float fillAmount() const { return amount; }
    void SetFillAmount(float value); // clamped to 0..1

    // The picture's own width and height from the renderer; {0,0} when unknown.
    Vector2 NativeSize() const;
    // Resizes the rect to the picture's own size (left alone when that is unknown).
    void SetNativeSize();

    void Draw(const DrawContext& context) override;
    // Prefers the picture's own size.
    LayoutSizes LayoutSizesAlong(Axis axis) override;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Bottom;
    bool fillClockwise = true;  // radial fills
    bool preserveAspect = false; // fit the picture inside the rect without stretching it

private:
    std::string spritePath;
    std::string overridePath;
    float amount = 1.0f; // fill amount

    // The part of the rect the picture covers, in the object's own units.
    Rect PictureRect() const;
    void DrawQuad(Renderer& renderer, const Rect& local, const Rect& uv, Color tint) const;
    void DrawLinearFill(Renderer& renderer, const Rect& local, Color tint) const;
    void DrawRadialFill(Renderer& renderer, const Rect& local, Color tint) const;
};

} // namespace lumo
