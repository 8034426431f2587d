#include "platform/sdl/PictureRasterizer.h"

#include "platform/FileSystem.h"
#include "platform/sdl/SdlPng.h"

#include <SDL2/SDL_image.h>

#include <climits>

namespace lumo {

PictureRasterizer::PictureRasterizer(std::filesystem::path data, std::filesystem::path cacheFolder)
    : dataFolder(std::move(data)), disk(std::move(cacheFolder)) {}

std::shared_ptr<const PictureSource> PictureRasterizer::Source(const std::string& image) {
    {
        std::lock_guard lock(mutex);
        if (const auto it = sources.find(image); it != sources.end()) return it->second;
    }
    // Read outside the lock so other threads are not held up by the disk; if two read the same
    // file at once, the first one stored wins and both use it.
    auto source = std::make_shared<PictureSource>();
    if (!image.empty()) {
        if (std::optional<std::string> bytes = FileSystem::ReadTextFile(dataFolder / image)) {
            source->found = true;
            source->bytes = std::move(*bytes);
            source->kind = PictureFormat::Detect(image, source->bytes);
            source->contentHash = DiskPictureCache::ContentHash(source->bytes);
            source->size = PictureFormat::Size(source->kind, source->bytes).value_or(Vector2{});
        }
    }
    std::lock_guard lock(mutex);
    return sources.emplace(image, std::move(source)).first->second;
}

SurfacePtr PictureRasterizer::Rasterize(const PictureSource& source, PixelSize size) {
    if (!source.found || source.bytes.size() > static_cast<std::size_t>(INT_MAX)) return nullptr;
    if (source.kind == PictureKind::Png) return SdlPng::Decode(source.bytes);
    // An SVG that does not say its size is not handed to the rasteriser, which leaks on those.
    if (source.kind != PictureKind::Svg || source.size.x <= 0.0f || source.size.y <= 0.0f || size.width <= 0 ||
        size.height <= 0) {
        return nullptr;
    }
    if (SurfacePtr cached = disk.Load(source.contentHash, size.width, size.height)) return cached;
    SurfacePtr surface = RasterizeSvg(source, size);
    if (surface) disk.Store(source.contentHash, size.width, size.height, surface.get());
    return surface;
}

SurfacePtr PictureRasterizer::RasterizeSvg(const PictureSource& source, PixelSize size) {
    SDL_RWops* rw = SDL_RWFromConstMem(source.bytes.data(), static_cast<int>(source.bytes.size()));
    if (rw == nullptr) return nullptr;
    SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, size.width, size.height));
    SDL_RWclose(rw);
    return SdlPng::ToRgba32(std::move(surface));
}

} // namespace lumo
