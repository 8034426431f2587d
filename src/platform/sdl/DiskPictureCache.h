#pragma once
#include "platform/sdl/SdlHandles.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace lumo {

// Rasterised pictures kept on disk between runs, so later starts only decode them: one PNG per
// (file content, pixel size), named by a hash of the content and the size, written atomically.
// A picture whose file changes gets a new name; stale files are simply never read again. Owned by
// the picture rasteriser; Load and Store are safe from several threads at once.
class DiskPictureCache {
public:
    // `folder` empty: the cache is off (nothing is read or written).
    explicit DiskPictureCache(std::filesystem::path folder);

    // $XDG_CACHE_HOME/lumo-tower, else ~/.cache/lumo-tower (relative ones ignored); empty, so no
    // cache, when neither holds an absolute path.
    static std::filesystem::path DefaultFolder();
    // A 64-bit hash of a picture file's bytes, salted with the rasteriser's version so a newer
    // SDL_image never reads bitmaps an older one made.
    static uint64_t ContentHash(std::string_view bytes);
    // "0123456789abcdef-320x200.png"
    static std::string FileName(uint64_t contentHash, int width, int height);

    // The cached bitmap, or null when there is none (or it cannot be read).
    SurfacePtr Load(uint64_t contentHash, int width, int height) const;
    // Writes the bitmap; false when it could not (the cache is only an optimisation).
    bool Store(uint64_t contentHash, int width, int height, SDL_Surface* surface);

    bool Enabled() const { return !folder.empty(); }
    const std::filesystem::path& Folder() const { return folder; }

private:
    std::filesystem::path folder;
    std::mutex mutex;               // guards `writing`
    std::set<std::string> writing;  // files being written now: a second writer of one skips it

    std::filesystem::path PathOf(uint64_t contentHash, int width, int height) const;
};

} // namespace lumo
