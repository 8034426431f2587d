#pragma once
#include "platform/Math.h"
#include "platform/sdl/LruCache.h"
#include "platform/sdl/PictureKey.h"
#include "platform/sdl/PicturePrewarmer.h"
#include "platform/sdl/PictureRasterizer.h"
#include "platform/sdl/SdlHandles.h"

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

namespace lumo {

// A picture to rasterise ahead of its first draw, at the pixel size it will be drawn at.
struct PrewarmRequest {
    std::string image;   // path under the data folder
    int pixelWidth = 0;  // 0 (either side): the picture's own size at the window's scale
    int pixelHeight = 0;
};

// The renderer's pictures as textures: each SVG rasterised at the size it is drawn at (in
// steps, see RasterSizing), each PNG at its own size, held in a memory cache bounded by bytes in
// front of the disk cache, and prewarmed on worker threads. Owned by SdlRenderer; main thread.
class SdlPictures {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::filesystem::path cacheFolder;          // empty: no disk cache
        std::size_t memoryBytes = 256u << 20;      // bound on the textures held
        bool useThreads = true;                     // false: prewarm a slice per frame instead
    };

    SdlPictures(SDL_Renderer* renderer, const Options& options);

    // The texture for `image` when the whole picture covers `drawnPixels` on screen; null when
    // the picture is missing or unreadable (said once in the log).
    SDL_Texture* TextureFor(const std::string& image, Vector2 drawnPixels);
    // The picture's own size (the SVG's width and height); {0,0} if unknown.
    Vector2 ImageSize(const std::string& image);
    // The bitmap size a draw at `drawnPixels` uses.
    PixelSize RasterSizeFor(const std::string& image, Vector2 drawnPixels);

    // A bitmap of the picture at `size` made now, for uses other than drawing (a window icon).
    SurfacePtr Bitmap(const std::string& image, PixelSize size);

    void Prewarm(const std::vector<PrewarmRequest>& requests);
    // Once a frame: takes finished prewarm bitmaps in; without threads does a slice of the work.
    void Update();
    // Prewarm jobs still being made.
    int PrewarmOutstanding() const { return prewarmer.Outstanding(); }

    // Pixels per canvas unit of the output (the resting size of a picture is its size times this).
    void SetPixelsPerUnit(float pixelsPerUnit);
    // Frees every texture (after a GPU device reset); they are made again when next drawn.
    void DropTextures() { textures.Clear(); }
    std::size_t MemoryBytes() const { return textures.TotalCost(); }
    std::size_t TextureCount() const { return textures.size(); }
    bool IsCached(const PictureKey& key) const { return textures.Contains(key); }

private:
    SDL_Renderer* renderer;                    // borrowed from the platform driver
    PictureRasterizer rasterizer;
    PicturePrewarmer prewarmer;
    LruCache<PictureKey, TexturePtr, PictureKeyHash> textures;
    int maxSide = RasterSizing::kMaxSide;      // the renderer's largest texture, or our own cap
    float pixelsPerUnit = 1.0f;
    std::unordered_set<std::string> broken;    // pictures that failed: warned, not retried

    PictureKey KeyFor(const std::string& image, const PictureSource& source, Vector2 drawnPixels) const;
    SDL_Texture* Upload(const PictureKey& key, SurfacePtr surface);
    void WarnOnce(const std::string& image, const std::string& why);
};

} // namespace lumo
