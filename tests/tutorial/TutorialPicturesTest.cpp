// The tutorial's pictures on disk: each one is there, the picture reader takes it as an SVG of the
// size its layout expects, and it rasterises to something visible. The pointing hand's fingertip,
// the call screen's see-through frame and the spotlight's clear centre are checked on the pixels,
// because the tutorial's layout places and stacks these pictures by exactly those properties.
#include "platform/sdl/PictureFormat.h"
#include "platform/sdl/PictureRasterizer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace lumo {
namespace {

const std::filesystem::path kDataDir = LUMO_TEST_DATA_DIR;

struct PictureCase {
    const char* file;   // under art/tutorial/
    float width;
    float height;
};

// The four numbers of the root's viewBox attribute; none when it is missing or unreadable.
std::optional<SDL_FRect> ViewBox(const std::string& svg) {
    const std::string key = "viewBox=\"";
    const std::size_t at = svg.find(key);
    if (at == std::string::npos) return std::nullopt;
    SDL_FRect box{};
    if (std::sscanf(svg.c_str() + at + key.size(), "%f %f %f %f", &box.x, &box.y, &box.w, &box.h) != 4) {
        return std::nullopt;
    }
    return box;
}

// The alpha of the pixel at (x, y) of an RGBA32 surface.
uint8_t AlphaAt(const SDL_Surface& surface, int x, int y) {
    const auto* row = static_cast<const uint8_t*>(surface.pixels) + static_cast<std::ptrdiff_t>(y) * surface.pitch;
    return row[x * 4 + 3];
}

int OpaquePixels(const SDL_Surface& surface) {
    int count = 0;
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) count += AlphaAt(surface, x, y) > 128 ? 1 : 0;
    }
    return count;
}

class TutorialPictures : public ::testing::Test {
protected:
    PictureRasterizer rasterizer{kDataDir, {}};

    std::shared_ptr<const PictureSource> Source(const std::string& file) {
        return rasterizer.Source("art/tutorial/" + file);
    }
    // The picture rasterised at `scale` times its own size; null when it does not rasterise.
    SurfacePtr Raster(const std::string& file, int scale) {
        const std::shared_ptr<const PictureSource> source = Source(file);
        const PixelSize size{static_cast<int>(source->size.x) * scale, static_cast<int>(source->size.y) * scale};
        return rasterizer.Rasterize(*source, size);
    }
};

// "phone-small.svg" as a test name: "phone_small".
std::string PictureName(const ::testing::TestParamInfo<PictureCase>& param) {
    std::string name = std::filesystem::path(param.param.file).stem().string();
    for (char& ch : name) ch = ch == '-' ? '_' : ch;
    return name;
}

class TutorialPictureFiles : public TutorialPictures, public ::testing::WithParamInterface<PictureCase> {};

TEST_P(TutorialPictureFiles, IsAReadableSvgOfItsLayoutSize) {
    const PictureCase& c = GetParam();
    const std::shared_ptr<const PictureSource> source = Source(c.file);
    ASSERT_TRUE(source->found) << c.file << " is missing";
    ASSERT_EQ(source->kind, PictureKind::Svg);
    EXPECT_FLOAT_EQ(source->size.x, c.width);
    EXPECT_FLOAT_EQ(source->size.y, c.height);

    const std::optional<SDL_FRect> box = ViewBox(source->bytes);
    ASSERT_TRUE(box.has_value()) << c.file << " has no viewBox";
    EXPECT_FLOAT_EQ(box->x, 0.0f);
    EXPECT_FLOAT_EQ(box->y, 0.0f);
    EXPECT_FLOAT_EQ(box->w, c.width);
    EXPECT_FLOAT_EQ(box->h, c.height);

    const SurfacePtr raster = Raster(c.file, 1);
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->w, static_cast<int>(c.width));
    EXPECT_EQ(raster->h, static_cast<int>(c.height));
    // A file the rasteriser cannot parse comes back as an empty bitmap, not as an error.
    EXPECT_GT(OpaquePixels(*raster), raster->w * raster->h / 50) << c.file << " draws (almost) nothing";
}

INSTANTIATE_TEST_SUITE_P(Tutorial, TutorialPictureFiles,
                         ::testing::Values(PictureCase{"phone.svg", 300, 520},
                                           PictureCase{"phone-incoming.svg", 300, 520},
                                           PictureCase{"phone-small.svg", 200, 340},
                                           PictureCase{"bubble.svg", 400, 200},
                                           PictureCase{"bubble-small.svg", 380, 170},
                                           PictureCase{"cursor-hand.svg", 120, 120},
                                           PictureCase{"free-offer.svg", 220, 84},
                                           PictureCase{"spotlight-ring.svg", 200, 120},
                                           PictureCase{"prestige-0.svg", 72, 72},
                                           PictureCase{"prestige-2.svg", 72, 72}),
                         PictureName);

// The hand is placed with (14, 10) on the control it points at: walking in from beyond the tip
// along the finger (which points up-left), the first solid pixel must be at that point.
TEST_F(TutorialPictures, PointingHandsFingertipIsAtItsAnchor) {
    constexpr int kScale = 4;
    const SurfacePtr raster = Raster("cursor-hand.svg", kScale);
    ASSERT_NE(raster, nullptr);
    const float kAnchorX = 14.0f;
    const float kAnchorY = 10.0f;
    const float kDirX = std::sin(35.0f * 3.14159265f / 180.0f);  // from the tip into the finger
    const float kDirY = std::cos(35.0f * 3.14159265f / 180.0f);
    std::optional<float> firstSolid;
    for (float t = -10.0f; t <= 10.0f; t += 0.25f) {
        const int x = static_cast<int>((kAnchorX + kDirX * t) * kScale);
        const int y = static_cast<int>((kAnchorY + kDirY * t) * kScale);
        if (x < 0 || y < 0 || AlphaAt(*raster, x, y) <= 200) continue;
        firstSolid = t;
        break;
    }
    ASSERT_TRUE(firstSolid.has_value()) << "no finger along the pointing line";
    EXPECT_NEAR(*firstSolid, 0.0f, 2.5f) << "the fingertip is " << *firstSolid << " units off (14, 10)";
}

struct AlphaCase {
    const char* file;
    int x;
    int y;
    bool solid;    // true: covered; false: see-through
    const char* why;
};

std::string AlphaName(const ::testing::TestParamInfo<AlphaCase>& param) {
    std::string name = std::filesystem::path(param.param.file).stem().string();
    for (char& ch : name) ch = ch == '-' ? '_' : ch;
    return name + "_" + std::to_string(param.param.x) + "_" + std::to_string(param.param.y);
}

class TutorialPictureAlpha : public TutorialPictures, public ::testing::WithParamInterface<AlphaCase> {};

TEST_P(TutorialPictureAlpha, CoversOnlyWhatItShould) {
    const AlphaCase& c = GetParam();
    const SurfacePtr raster = Raster(c.file, 1);
    ASSERT_NE(raster, nullptr);
    const uint8_t alpha = AlphaAt(*raster, c.x, c.y);
    if (c.solid) {
        EXPECT_GT(alpha, 200) << c.file << ": " << c.why;
    } else {
        EXPECT_LT(alpha, 16) << c.file << ": " << c.why;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Tutorial, TutorialPictureAlpha,
    ::testing::Values(
        AlphaCase{"phone-incoming.svg", 150, 320, true, "the call screen fills the phone's screen"},
        AlphaCase{"phone-incoming.svg", 20, 260, false, "the phone's body shows left of the screen"},
        AlphaCase{"phone-incoming.svg", 150, 30, false, "the phone's body shows above the screen"},
        AlphaCase{"phone-incoming.svg", 150, 490, false, "the phone's body shows below the screen"},
        AlphaCase{"phone.svg", 150, 380, true, "the screen under the guide is lit"},
        AlphaCase{"spotlight-ring.svg", 100, 60, false, "the lit control shows through the ring"},
        AlphaCase{"spotlight-ring.svg", 10, 60, true, "the ring itself is drawn at the box's edge"},
        AlphaCase{"bubble.svg", 200, 80, true, "the text sits on the bubble's body"},
        AlphaCase{"bubble.svg", 380, 190, false, "the tail is at the lower left only"},
        AlphaCase{"bubble-small.svg", 360, 160, false, "the tail is at the lower left only"}),
    AlphaName);

} // namespace
} // namespace lumo
