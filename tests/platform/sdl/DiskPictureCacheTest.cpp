// The on-disk cache of rasterised pictures: its keys (content hash and pixel size), its folder,
// and storing then loading a bitmap through it.
#include "platform/sdl/DiskPictureCache.h"

#include "platform/FileSystem.h"
#include "support/TempFolder.h"
#include "platform/sdl/SdlPng.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace lumo {
namespace {

// Checks the cache from file name to pixels: how a key becomes a name, which folder is the
// default, and whether a stored bitmap comes back unchanged. The helpers here fill a surface with
// one colour, packed as red, green, blue, alpha from the high byte down, and read a pixel back in
// the same packing, so both ends compare as plain numbers. Misses, a damaged file and a disabled
// cache must all give an empty result.
SurfacePtr SolidSurface(int w, int h, Uint32 rgba) {
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    if (s) SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, Uint8(rgba >> 24), Uint8(rgba >> 16), Uint8(rgba >> 8), Uint8(rgba)));
    return s;
}

// Rows are found by pitch, since SDL may pad them, and columns by four bytes, so this suits 32-bit
// surfaces only. Coordinates are not checked against the surface's size.
Uint32 PixelAt(SDL_Surface* s, int x, int y) {
    const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint8 r, g, b, a;
    SDL_GetRGBA(*reinterpret_cast<const Uint32*>(row + x * 4), s->format, &r, &g, &b, &a);
    return (Uint32(r) << 24) | (Uint32(g) << 16) | (Uint32(b) << 8) | a;
}

TEST(DiskPictureCacheKeys, NameCarriesHashAndSize) {
    // The hash is padded to 16 hex digits while the sizes are not: 0xf becomes fifteen zeros and
    // an f.
    EXPECT_EQ(DiskPictureCache::FileName(0x0123456789abcdefull, 320, 200), "0123456789abcdef-320x200.png");
    EXPECT_EQ(DiskPictureCache::FileName(0xfull, 1, 2), "000000000000000f-1x2.png");
}

TEST(DiskPictureCacheKeys, HashFollowsTheContentOnly) {
    const uint64_t a = DiskPictureCache::ContentHash("<svg width='1' height='1'/>");
    EXPECT_EQ(a, DiskPictureCache::ContentHash("<svg width='1' height='1'/>"));
    EXPECT_NE(a, DiskPictureCache::ContentHash("<svg width='1' height='2'/>"));
    EXPECT_NE(DiskPictureCache::ContentHash(""), DiskPictureCache::ContentHash(std::string(1, '\0')));
    // The same content at two sizes is two files.
    EXPECT_NE(DiskPictureCache::FileName(a, 10, 20), DiskPictureCache::FileName(a, 20, 10));
}

// Sets a variable for the length of a scope, or unsets it when the value is null, then puts back
// what was there. The optional tells a variable that was unset from one that was empty. The name
// is kept as a bare pointer, so it must outlive the object; the tests pass literals.
class EnvVar {
public:
    EnvVar(const char* name, const char* value) : key(name) {
        // The old value is copied before setenv runs, because that call may invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) saved = old;
        if (value) ::setenv(name, value, 1); else ::unsetenv(name);
    }
    ~EnvVar() {
        if (saved) ::setenv(key, saved->c_str(), 1); else ::unsetenv(key);
    }
private:
    const char* key;
    std::optional<std::string> saved;
};

TEST(DiskPictureCacheKeys, DefaultFolderFollowsXdgCacheHome) {
    {
        const EnvVar xdg("XDG_CACHE_HOME", "/tmp/lumo-xdg");
        EXPECT_EQ(DiskPictureCache::DefaultFolder(), std::filesystem::path("/tmp/lumo-xdg/lumo-tower"));
    }
    // With XDG_CACHE_HOME unset, the folder falls back to .cache under HOME.
    const EnvVar xdg("XDG_CACHE_HOME", nullptr);
    const EnvVar home("HOME", "/home/someone");
    EXPECT_EQ(DiskPictureCache::DefaultFolder(), std::filesystem::path("/home/someone/.cache/lumo-tower"));
}

TEST(DiskPictureCache, StoredBitmapLoadsBackWithItsPixels) {
    const TempFolder temp;
    DiskPictureCache cache(temp.Path() / "cache");
    // Red, green and blue all differ (0x11, 0xaa, 0x33), so swapped channels would show in the
    // comparison below.
    const SurfacePtr bitmap = SolidSurface(8, 4, 0x11aa33ffu);
    ASSERT_TRUE(bitmap);
    ASSERT_TRUE(cache.Store(42, 8, 4, bitmap.get()));
    EXPECT_TRUE(std::filesystem::exists(temp.Path() / "cache" / DiskPictureCache::FileName(42, 8, 4)));
    // Written atomically: no temporary file is left behind.
    EXPECT_FALSE(std::filesystem::exists(temp.Path() / "cache" / (DiskPictureCache::FileName(42, 8, 4) + ".tmp")));
    const SurfacePtr back = cache.Load(42, 8, 4);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->w, 8);
    EXPECT_EQ(back->h, 4);
    // PixelAt relies on four-byte pixels, so the format is checked before it is used.
    EXPECT_EQ(back->format->format, static_cast<Uint32>(SDL_PIXELFORMAT_RGBA32));
    EXPECT_EQ(PixelAt(back.get(), 7, 3), 0x11aa33ffu);
    EXPECT_FALSE(cache.Load(42, 4, 8)); // another size is another entry
    EXPECT_FALSE(cache.Load(43, 8, 4));
}

TEST(DiskPictureCache, CorruptFileIsAMissNotACrash) {
    const TempFolder temp;
    DiskPictureCache cache(temp.Path());
    // The text sits under the very name Load looks for, so the miss comes from its content and not
    // from an absent file.
    ASSERT_TRUE(FileSystem::WriteTextFileAtomic(temp.Path() / DiskPictureCache::FileName(7, 2, 2), "not a png"));
    EXPECT_FALSE(cache.Load(7, 2, 2));
}

TEST(DiskPictureCache, DisabledCacheNeitherReadsNorWrites) {
    // An empty path turns the cache off: Store returns false and Load an empty pointer.
    DiskPictureCache cache{std::filesystem::path()};
    const SurfacePtr bitmap = SolidSurface(2, 2, 0xffffffffu);
    EXPECT_FALSE(cache.Enabled());
    EXPECT_FALSE(cache.Store(1, 2, 2, bitmap.get()));
    EXPECT_FALSE(cache.Load(1, 2, 2));
}

} // namespace
} // namespace lumo
