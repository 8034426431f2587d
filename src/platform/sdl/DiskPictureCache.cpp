/*
 * Keeps bitmaps as PNG files whose names come from a content hash and a pixel size. A caller
 * hashes the source bytes, tries Load, and on a miss makes the bitmap and passes it to Store with
 * the same hash and size, so both reach the same file. The set of names being written is the state
 * threads share, and the mutex is held just to change it.
 */
#include "platform/sdl/DiskPictureCache.h"

#include "platform/FileSystem.h"
#include "platform/sdl/SdlPng.h"

#include <SDL2/SDL_image.h>

#include <cstdio>

namespace lumo {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;
constexpr uint64_t kFnvPrime = 1099511628211ull;

// Takes the running hash as input, so chained calls give the same result as one call over the
// joined bytes.
uint64_t Fnv1a(uint64_t hash, std::string_view bytes) {
    for (const char c : bytes) {
        // Where char is signed, a byte of 0x80 or above would otherwise sign-extend and flip the
        // upper bits of the hash.
        hash ^= static_cast<uint8_t>(c);
        hash *= kFnvPrime;
    }
    return hash;
}

// Bumped whenever the way bitmaps are made changes, with the SDL_image version beside it.
std::string RasteriserVersion() {
    // The closing slash ends the version: without it, patch 1 before "2x" would hash like patch 12
    // before "x".
    return "lumo-raster-1/" + std::to_string(SDL_IMAGE_MAJOR_VERSION) + "." + std::to_string(SDL_IMAGE_MINOR_VERSION) +
           "." + std::to_string(SDL_IMAGE_PATCHLEVEL) + "/";
}

} // namespace

DiskPictureCache::DiskPictureCache(std::filesystem::path cacheFolder) : folder(std::move(cacheFolder)) {}

// Without a per-user folder the pictures are only made, never kept (an empty folder is no cache).
std::filesystem::path DiskPictureCache::DefaultFolder() {
    return FileSystem::UserFolder("XDG_CACHE_HOME", ".cache").value_or(std::filesystem::path());
}

uint64_t DiskPictureCache::ContentHash(std::string_view bytes) {
    return Fnv1a(Fnv1a(kFnvOffset, RasteriserVersion()), bytes);
}

std::string DiskPictureCache::FileName(uint64_t contentHash, int width, int height) {
    char name[64];
    std::snprintf(name, sizeof name, "%016llx-%dx%d.png", static_cast<unsigned long long>(contentHash), width, height);
    return name;
}

std::filesystem::path DiskPictureCache::PathOf(uint64_t contentHash, int width, int height) const {
    return folder / FileName(contentHash, width, height);
}

SurfacePtr DiskPictureCache::Load(uint64_t contentHash, int width, int height) const {
    if (!Enabled()) return nullptr;
    const std::optional<std::string> bytes = FileSystem::ReadTextFile(PathOf(contentHash, width, height));
    // A missing file is an ordinary miss, reported as null.
    if (!bytes) return nullptr;
    return SdlPng::Decode(*bytes);
}

bool DiskPictureCache::Store(uint64_t contentHash, int width, int height, SDL_Surface* surface) {
    if (!Enabled() || surface == nullptr) return false;
    const std::string name = FileName(contentHash, width, height);
    {
        std::lock_guard lock(mutex);
        if (!writing.insert(name).second) return false;
    }
    const std::optional<std::string> png = SdlPng::Encode(surface);
    const bool written = png && FileSystem::WriteTextFileAtomic(folder / name, *png);
    std::lock_guard lock(mutex);
    // Reached after a failed encode or write too; a name left in the set would make later Stores
    // of it return false.
    writing.erase(name);
    return written;
}

} // namespace lumo
