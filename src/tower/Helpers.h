#pragma once
#include "platform/Math.h"

#include <string>

namespace lumo {

class Image;

// Small rules shared by the tower's skinned parts.
class Helpers {
public:
    // The size `image` takes when it switches to `newSkin`: its current box scaled per axis by the
    // new picture's nominal size over the one it shows now.
    static Vector2 GetSkinImageSize(const Image& image, const std::string& newSkin);
};

} // namespace lumo
