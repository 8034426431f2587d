#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"

namespace lumo {

// Marks the root of an interface: gives its object a rect of the design size, centred on the
// canvas origin (y up). The renderer maps canvas units to the window. Owned by the root object.
class Canvas : public Component {
public:
    static constexpr Vector2 kDesignSize{720.0f, 1280.0f};

    explicit Canvas(Vector2 designSize = kDesignSize);

    void Awake() override;

    Vector2 designSize() const { return size; }
    // Resizes the root rect now; children stretched to it follow.
    void SetDesignSize(Vector2 newSize);

private:
    Vector2 size; // canvas units

    void ApplySize();
};

} // namespace lumo
