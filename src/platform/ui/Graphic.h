#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/Drawable.h"

namespace lumo {

// The base of everything the interface draws inside a rect (images, labels): a colour, whether
// the pointer can hit it, and the tint a button lays over it for its state. Owned by its object.
class Graphic : public Component, public Drawable {
public:
    Color color() const { return baseColor; }
    void SetColor(Color newColor) { baseColor = newColor; }
    void SetAlpha(float alpha) { baseColor.a = alpha; }

    // A multiplier over the colour that belongs to a widget's state (a disabled button's grey);
    // kept apart from the colour so the two never overwrite each other.
    Color stateTint() const { return stateMultiplier; }
    void SetStateTint(Color newTint) { stateMultiplier = newTint; }

    // Whether `worldPoint` hits this graphic: inside its rect. Only asked when raycastTarget is set.
    virtual bool Raycast(Vector2 worldPoint) const;

    bool raycastTarget = true; // the pointer stops here and the press goes to this object's handlers

protected:
    // colour x state tint, with the canvas groups' alpha.
    Color DrawColor(const DrawContext& context) const;

private:
    Color baseColor;   // white by default
    Color stateMultiplier; // white: no tint
};

} // namespace lumo
