#pragma once
#include "platform/FileSystem.h"
#include "platform/render/Renderer.h"
#include "platform/sdl/DiskPictureCache.h"
#include "platform/sdl/CanvasFit.h"
#include "platform/sdl/SdlFonts.h"
#include "platform/sdl/SdlHandles.h"
#include "platform/sdl/SdlPictures.h"
#include "platform/sdl/TextTextures.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace lumo {

struct SdlRendererOptions {
    std::filesystem::path dataFolder = FileSystem::DefaultGameDataFolder(); // pictures are read under it
    std::filesystem::path cacheFolder = DiskPictureCache::DefaultFolder();  // rasterised pictures; empty: none
    std::size_t pictureMemoryBytes = 256u << 20;  // bound on picture textures held
    std::size_t textMemoryBytes = 64u << 20;      // bound on text textures held
    bool useThreads = true;                       // prewarm on worker threads
    Color barColor{0.03f, 0.03f, 0.06f, 1.0f};    // the letterbox bars beside the canvas
    std::string barPicture;                       // drawn over the bars, covering the window; empty: none
};

// The Renderer on an SDL_Renderer: the 720 x 1280 canvas fitted into the real output pixels
// (letterboxed), pictures and text rasterised at the size they appear, clipping through the
// renderer's clip rectangle. A frame is drawn into a texture of the output's size and copied to
// the window when it is presented, so the last frame can be read back at any time (screenshots).
// Owned by the platform driver, which keeps the SDL_Renderer alive longer; main thread.
//
// DrawImage's `uv` rectangle is in the picture's own space with y up like every Rect: {0,0} is
// its lower-left corner, {1,1} its upper-right. RenderVertex::uv is v down, as its header says.
class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Renderer* renderer, std::unique_ptr<SdlFonts> fonts, const SdlRendererOptions& options);
    ~SdlRenderer() override;
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint,
                   Rect uv = {0.0f, 0.0f, 1.0f, 1.0f}) override;
    void DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) override;
    void DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) override;
    void PushClip(const Rect& worldRect) override;
    void PopClip() override;
    Vector2 ImageSize(const std::string& image) override;
    TextMeasurer& Text() override { return *fonts; }

    // Rasterises pictures ahead of their first draw (worker threads; see SdlPictures).
    void Prewarm(const std::vector<PrewarmRequest>& requests);
    int PrewarmOutstanding() const { return pictures.PrewarmOutstanding(); }
    // The last frame drawn (or the one being drawn), RGBA32 at the output's size; null on failure.
    SurfacePtr ReadPixels();
    // ReadPixels written as a PNG file; false when it could not be.
    bool SaveScreenshot(const std::filesystem::path& path);
    // After the GPU device was reset: every texture is made again when next drawn.
    void DropTextures();

    // The fit for the current output size (refreshed by BeginFrame).
    const CanvasFit& Fit() const { return fit; }
    // Reads the output size now, e.g. right after the window changed.
    void RefreshOutputSize();
    SdlPictures& Pictures() { return pictures; }
    TextTextures& Texts() { return texts; }
    SdlFonts& Fonts() { return *fonts; }

private:
    struct PixelClip {
        SDL_Rect rect{};
        bool empty = false; // nothing shows: SDL would read a zero-size clip as "no clipping"
    };

    SDL_Renderer* renderer;               // borrowed from the platform driver
    std::unique_ptr<SdlFonts> fonts;
    SdlPictures pictures;
    TextTextures texts;
    Color barColor;
    std::string barPicture;
    CanvasFit fit;
    TexturePtr frame;                     // the frame being drawn; null where targets are unsupported
    bool inFrame = false;                 // between BeginFrame and EndFrame
    std::vector<PixelClip> clips;         // the canvas itself at the bottom, then each PushClip
    std::unordered_set<std::string> warned; // problems already in the log
    std::vector<SDL_Vertex> scratch;      // reused vertex buffer

    void EnsureFrameTarget();
    void ClearCanvas(Color clear);
    void DrawBarPicture();
    void ApplyClip();
    bool CanDraw();
    void RenderVertices(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices);
    void WarnOnce(const std::string& what);
};

} // namespace lumo
