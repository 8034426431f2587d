#pragma once
#include "support/TempFolder.h"
#include "platform/FileSystem.h"
#include "platform/sdl/SdlHandles.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

namespace lumo {

// The SDL tests run without a display: the dummy video driver gives a software renderer.
inline void UseDummyVideo() { ::setenv("SDL_VIDEODRIVER", "dummy", 1); }

struct Rgba {
    int r = 0, g = 0, b = 0, a = 0;
    bool Near(const Rgba& o, int tolerance = 3) const {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

// A pixel of an RGBA32 surface.
inline Rgba PixelAt(SDL_Surface* s, int x, int y) {
    const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return {p[0], p[1], p[2], p[3]};
}

// One-colour SVG pictures written into a test's own data folder.
inline void WriteSvg(const TempFolder& folder, const std::string& name, int w, int h, const std::string& body) {
    const std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + std::to_string(w) + "\" height=\"" +
                            std::to_string(h) + "\" viewBox=\"0 0 " + std::to_string(w) + " " + std::to_string(h) +
                            "\">" + body + "</svg>";
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(folder.Path() / name, svg));
}

inline std::string FilledRect(int x, int y, int w, int h, const std::string& fill) {
    return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
           "\" height=\"" + std::to_string(h) + "\" fill=\"" + fill + "\"/>";
}

} // namespace lumo
