/*
 * Turns picture names into SDL textures. TextureFor works out a key from the name and bitmap size,
 * looks in the memory cache, and on a miss rasterises and uploads at once. Prewarm queues the same
 * keys ahead of time, and Update, called each frame, uploads what has finished, so a later draw
 * finds it in the cache. Failed pictures go into `broken`, which TextureFor checks first.
 */
#include "platform/sdl/SdlPictures.h"

#include "platform/Log.h"

#include <algorithm>
#include <cmath>

namespace lumo {
namespace {

// While prewarming without threads, each frame gives the work this much of its time.
constexpr double kSliceSeconds = 0.008;

// Four bytes a pixel, widened before multiplying so the product is not computed in int: 4096 by
// 4096 is 67,108,864 bytes.
std::size_t BytesOf(int width, int height) {
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4u;
}

} // namespace

// The prewarmer is built from `rasterizer`, so that member must stay declared before it.
SdlPictures::SdlPictures(SDL_Renderer* sdlRenderer, const Options& options)
    : renderer(sdlRenderer),
      rasterizer(options.dataFolder, options.cacheFolder),
      prewarmer(rasterizer, options.useThreads),
      textures(options.memoryBytes) {
    SDL_RendererInfo info{};
    if (renderer != nullptr && SDL_GetRendererInfo(renderer, &info) == 0 && info.max_texture_width > 0 &&
        info.max_texture_height > 0) {
        // Only ever lowers the cap; without usable renderer limits kMaxSide stands.
        maxSide = std::min({maxSide, info.max_texture_width, info.max_texture_height});
    }
}

void SdlPictures::SetPixelsPerUnit(float ppu) {
    if (std::isfinite(ppu) && ppu > 0.0f) pixelsPerUnit = ppu;
}

PictureKey SdlPictures::KeyFor(const std::string& image, const PictureSource& source, Vector2 drawnPixels) const {
    // A PNG has one bitmap, its own; the GPU scales it.
    if (source.kind == PictureKind::Png) {
        return {image, static_cast<int>(source.size.x), static_cast<int>(source.size.y)};
    }
    // An SVG of 100 by 50 at 2 pixels per unit rests at 200 by 100. Drawn at 300 by 150, a scale
    // of 1.5, it takes the step 2^(3/4), so about 336 by 168.
    const PixelSize size = RasterSizing::RasterSize(source.size * pixelsPerUnit, drawnPixels, maxSide);
    return {image, size.width, size.height};
}

PixelSize SdlPictures::RasterSizeFor(const std::string& image, Vector2 drawnPixels) {
    const PictureKey key = KeyFor(image, *rasterizer.Source(image), drawnPixels);
    return {key.width, key.height};
}

Vector2 SdlPictures::ImageSize(const std::string& image) {
    if (image.empty()) return {};
    return rasterizer.Source(image)->size;
}

SDL_Texture* SdlPictures::TextureFor(const std::string& image, Vector2 drawnPixels) {
    if (image.empty() || broken.contains(image)) return nullptr;
    const std::shared_ptr<const PictureSource> source = rasterizer.Source(image);
    if (!source->found) {
        WarnOnce(image, "missing");
        return nullptr;
    }
    // Every picture says how large it is; one that does not has no size to be drawn at.
    if (source->kind == PictureKind::Svg && (source->size.x <= 0.0f || source->size.y <= 0.0f)) {
        WarnOnce(image, "has no width and height (nor a viewBox)");
        return nullptr;
    }
    const PictureKey key = KeyFor(image, *source, drawnPixels);
    if (TexturePtr* cached = textures.Find(key)) return cached->get();
    // A miss does this work within the draw call, which is the delay Prewarm avoids.
    SurfacePtr surface = rasterizer.Rasterize(*source, {key.width, key.height});
    if (!surface) {
        WarnOnce(image, source->kind == PictureKind::Unknown ? "not an SVG or PNG" : "cannot be decoded");
        return nullptr;
    }
    return Upload(key, std::move(surface));
}

SDL_Texture* SdlPictures::Upload(const PictureKey& key, SurfacePtr surface) {
    if (renderer == nullptr) return nullptr;
    TexturePtr texture(SDL_CreateTextureFromSurface(renderer, surface.get()));
    // This failure does not enter `broken`, so the next draw tries again.
    if (!texture) {
        Log::Warning("Picture " + key.image + ": no texture (" + SDL_GetError() + ")");
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture.get(), SDL_ScaleModeLinear);
    const std::size_t bytes = BytesOf(surface->w, surface->h);
    // The cost is the bitmap's real size in bytes. The cache owns the texture; callers only borrow
    // the pointer.
    return textures.Insert(key, std::move(texture), bytes).get();
}

// Goes round the texture cache and `broken`, and writes no warning here; the caller owns the
// result.
SurfacePtr SdlPictures::Bitmap(const std::string& image, PixelSize size) {
    if (image.empty()) return nullptr;
    return rasterizer.Rasterize(*rasterizer.Source(image), size);
}

void SdlPictures::Prewarm(const std::vector<PrewarmRequest>& requests) {
    std::vector<PicturePrewarmer::Job> jobs;
    for (const PrewarmRequest& r : requests) {
        std::shared_ptr<const PictureSource> source = rasterizer.Source(r.image);
        if (!source->found) continue;
        // One side at zero or below is enough to discard both and use the resting size.
        const bool ownSize = r.pixelWidth <= 0 || r.pixelHeight <= 0;
        const Vector2 drawn = ownSize ? source->size * pixelsPerUnit
                                      : Vector2{static_cast<float>(r.pixelWidth), static_cast<float>(r.pixelHeight)};
        PictureKey key = KeyFor(r.image, *source, drawn);
        if (textures.Contains(key)) continue;
        jobs.push_back({std::move(key), std::move(source)});
    }
    prewarmer.Enqueue(std::move(jobs));
}

void SdlPictures::Update() {
    prewarmer.RunSlice(kSliceSeconds);
    for (PicturePrewarmer::Done& d : prewarmer.TakeDone()) {
        // A draw may have made the texture while the job ran, so the key is checked again. A
        // failed job is dropped without a word; the first draw tries again and reports it.
        if (d.surface && !textures.Contains(d.key)) Upload(d.key, std::move(d.surface));
    }
}

void SdlPictures::WarnOnce(const std::string& image, const std::string& why) {
    // The insert both marks the picture and tells whether it was marked before. Entries are not
    // removed, even by DropTextures, so a picture repaired on disk stays a placeholder for this
    // object's lifetime.
    if (!broken.insert(image).second) return;
    Log::Warning("Picture " + image + " " + why + " (under " + rasterizer.DataFolder().string() +
                 "); drawn as a placeholder");
}

} // namespace lumo
