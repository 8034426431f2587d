#pragma once
#include "platform/Math.h"
#include "platform/sdl/DiskPictureCache.h"
#include "platform/sdl/PictureFormat.h"
#include "platform/sdl/RasterSizing.h"
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

namespace lumo {

// One picture file as read from the data folder, kept for every later rasterisation of it.
struct PictureSource {
    bool found = false;              // the file could be read
    PictureKind kind = PictureKind::Unknown;
    std::string bytes;               // the whole file
    uint64_t contentHash = 0;        // DiskPictureCache::ContentHash of `bytes`
    Vector2 size;                    // its own size; {0,0} when it does not say
};

// Turns picture files into RGBA32 bitmaps: SVG rasterised at the pixel size asked for, PNG
// decoded at its own size, with the disk cache in front of the SVG work. The renderer owns it;
// the prewarm workers share it, so every public call is safe from several threads at once.
class PictureRasterizer {
public:
    // Files are read under `dataFolder`; `cacheFolder` empty turns the disk cache off.
    PictureRasterizer(std::filesystem::path dataFolder, std::filesystem::path cacheFolder);

    // The file behind `image` (a path under the data folder), read once and kept.
    std::shared_ptr<const PictureSource> Source(const std::string& image);
    // The bitmap of `source` at `size` (an SVG; a PNG comes at its own size whatever is asked);
    // null when the file is missing or cannot be decoded.
    SurfacePtr Rasterize(const PictureSource& source, PixelSize size);

    const std::filesystem::path& DataFolder() const { return dataFolder; }
    DiskPictureCache& DiskCache() { return disk; }

private:
    std::filesystem::path dataFolder;
    DiskPictureCache disk;
    std::mutex mutex; // guards `sources`
    std::unordered_map<std::string, std::shared_ptr<const PictureSource>> sources; // by image name

    static SurfacePtr RasterizeSvg(const PictureSource& source, PixelSize size);
};

} // namespace lumo
