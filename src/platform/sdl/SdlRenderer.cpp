/*
 * Turns draw calls given in world units into textured SDL triangles in output pixels. BeginFrame
 * measures the output, picks the render target, paints bars and canvas and starts the clip stack;
 * draw calls then convert corners through the current fit, ask the picture or text cache for a
 * texture of the size needed on screen, and submit vertices. EndFrame copies the frame texture to
 * the window and presents it, leaving that texture intact for ReadPixels. Draw calls outside this
 * pair are dropped with a warning. The fit, the clip stack and one scratch vertex buffer are
 * shared by all of them, so the code belongs on a single thread.
 */
#include "platform/sdl/SdlRenderer.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/sdl/SdlPng.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace lumo {
namespace {

// What a missing picture is drawn in: impossible to overlook, impossible to mistake for art.
constexpr Color kPlaceholder{1.0f, 0.0f, 1.0f, 1.0f};
constexpr Uint8 kBarShade = 190;       // the bars' picture a shade darker than the canvas
constexpr float kBarRasterScale = 0.5f; // the bars are soft sky: half the pixels, scaled up, is plenty

// Maps 0..1 to 0..255 with rounding, so 0.5 becomes 127.5 and then 128. NaN is tested first
// because clamp would let it through to lround; infinities also give 0, so positive infinity does
// not become 255.
Uint8 Channel(float v) {
    if (!std::isfinite(v)) return 0;
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color ToSdl(Color c) { return {Channel(c.r), Channel(c.g), Channel(c.b), Channel(c.a)}; }

// Packs the colour as 0xRRGGBB for TextKey and drops alpha: {1, 0.5, 0} gives 0xFF8000.
uint32_t Rgb(Color c) {
    return (static_cast<uint32_t>(Channel(c.r)) << 16) | (static_cast<uint32_t>(Channel(c.g)) << 8) | Channel(c.b);
}

SDL_Vertex Vertex(Vector2 pixel, SDL_Color color, Vector2 uv) { return {{pixel.x, pixel.y}, color, {uv.x, uv.y}}; }

float Distance(Vector2 a, Vector2 b) { return (b - a).Length(); }

// How many pixels the whole picture covers, from one textured triangle: the lengths of the
// position's derivatives along u and along v. None when the triangle's texture area is empty.
std::optional<Vector2> PicturePixels(const SDL_Vertex& a, const SDL_Vertex& b, const SDL_Vertex& c) {
    // Solves the 2x2 system that ties the two triangle edges to their texture edges. With
    // positions (0,0), (100,0), (0,50) and texture coordinates (0,0), (0.5,0), (0,0.25), det is
    // 0.125, alongU is (200,0) and alongV is (0,200): the triangle shows part of a picture 200 by
    // 200 pixels in size.
    const Vector2 e1{b.position.x - a.position.x, b.position.y - a.position.y};
    const Vector2 e2{c.position.x - a.position.x, c.position.y - a.position.y};
    const Vector2 d1{b.tex_coord.x - a.tex_coord.x, b.tex_coord.y - a.tex_coord.y};
    const Vector2 d2{c.tex_coord.x - a.tex_coord.x, c.tex_coord.y - a.tex_coord.y};
    const float det = d1.x * d2.y - d2.x * d1.y;
    if (!std::isfinite(det) || std::abs(det) < 1e-9f) return std::nullopt;
    const Vector2 alongU = (e1 * d2.y - e2 * d1.y) / det;
    const Vector2 alongV = (e2 * d1.x - e1 * d2.x) / det;
    return Vector2{alongU.Length(), alongV.Length()};
}

// Rectangles that do not overlap give a width or height of 0, not a negative one; PushClip relies
// on that to mark the clip empty.
SDL_Rect Intersect(const SDL_Rect& a, const SDL_Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

// Rounds to a whole pixel. The bound of 1e8 keeps the cast defined and leaves room in an int for
// the x + w sums in Intersect; NaN and infinities become 0.
int Whole(float v) { return std::isfinite(v) ? static_cast<int>(std::lround(std::clamp(v, -1e8f, 1e8f))) : 0; }

} // namespace

// textFonts must not be null, since texts takes a reference to *fonts. Members are initialised in
// the order the class declares them, so fonts has to stay declared before texts.
SdlRenderer::SdlRenderer(SDL_Renderer* sdlRenderer, std::unique_ptr<SdlFonts> textFonts,
                         const SdlRendererOptions& options)
    : renderer(sdlRenderer),
      fonts(std::move(textFonts)),
      pictures(sdlRenderer, {options.dataFolder, options.cacheFolder, options.pictureMemoryBytes, options.useThreads}),
      texts(sdlRenderer, *fonts, options.textMemoryBytes),
      barColor(options.barColor),
      barPicture(options.barPicture) {
    // A null renderer is tolerated: the methods that draw or read pixels test for it and return
    // early.
    if (renderer != nullptr) {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        RefreshOutputSize();
    }
}

SdlRenderer::~SdlRenderer() = default;

void SdlRenderer::RefreshOutputSize() {
    int w = 0;
    int h = 0;
    if (renderer != nullptr && SDL_GetRendererOutputSize(renderer, &w, &h) != 0) w = h = 0;
    // The fit is rebuilt only when the size changed, but the scale is handed to the pictures on
    // every call. A failed query counts as a 0 x 0 output.
    if (w != fit.OutputWidth() || h != fit.OutputHeight()) fit = CanvasFit(w, h);
    pictures.SetPixelsPerUnit(fit.Scale());
}

// Leaves frame either matching the output size or null. With null, drawing goes straight to the
// window and EndFrame only presents.
void SdlRenderer::EnsureFrameTarget() {
    if (!SDL_RenderTargetSupported(renderer)) return;
    int w = 0;
    int h = 0;
    if (frame && SDL_QueryTexture(frame.get(), nullptr, nullptr, &w, &h) == 0 && w == fit.OutputWidth() &&
        h == fit.OutputHeight()) {
        return;
    }
    // The old texture goes before the new one is made, so two full-size targets are not held at
    // once and a failed creation leaves null, not a texture of the wrong size.
    frame.reset();
    if (fit.OutputWidth() <= 0 || fit.OutputHeight() <= 0) return;
    frame.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, fit.OutputWidth(),
                                  fit.OutputHeight()));
    if (!frame) WarnOnce(std::string("no frame texture, drawing straight to the window: ") + SDL_GetError());
}

void SdlRenderer::BeginFrame(Color clear) {
    if (renderer == nullptr) return;
    // The size must be current before the target is created from it, and both must be settled
    // before anything is drawn.
    RefreshOutputSize();
    EnsureFrameTarget();
    pictures.Update();
    SDL_SetRenderTarget(renderer, frame.get());
    ClearCanvas(clear);
    const Rect& canvas = fit.CanvasPixels();
    const SDL_Rect canvasRect{Whole(canvas.x), Whole(canvas.y), Whole(canvas.width), Whole(canvas.height)};
    // Starting again from one entry discards clips left over from the previous frame. That entry
    // keeps drawing off the bars.
    clips.assign(1, PixelClip{canvasRect, canvasRect.w <= 0 || canvasRect.h <= 0});
    ApplyClip();
    inFrame = true;
}

void SdlRenderer::ClearCanvas(Color clear) {
    // A clip left from earlier would cut off the bar picture and the canvas fill.
    SDL_RenderSetClipRect(renderer, nullptr);
    const SDL_Color bars = ToSdl(barColor);
    SDL_SetRenderDrawColor(renderer, bars.r, bars.g, bars.b, 255);
    SDL_RenderClear(renderer);
    DrawBarPicture();
    const SDL_Color fill = ToSdl(clear);
    const Rect& canvas = fit.CanvasPixels();
    const SDL_FRect canvasRect{canvas.x, canvas.y, canvas.width, canvas.height};
    // The clear colour's alpha is ignored: the canvas is overwritten with opaque colour, covering
    // the middle of the bar picture. Blending is then restored to the mode set in the constructor.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, fill.r, fill.g, fill.b, 255);
    SDL_RenderFillRectF(renderer, &canvasRect);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

// The picture scaled to cover the whole output, centred, a little darker than the canvas so its
// edge still reads; only where the canvas leaves bars.
void SdlRenderer::DrawBarPicture() {
    const Rect& canvas = fit.CanvasPixels();
    const auto width = static_cast<float>(fit.OutputWidth());
    const auto height = static_cast<float>(fit.OutputHeight());
    if (barPicture.empty() || (canvas.width >= width && canvas.height >= height)) return;
    const Vector2 nominal = ImageSize(barPicture);
    if (!(nominal.x > 0.0f) || !(nominal.y > 0.0f)) return;
    // The larger ratio covers both directions. A 400 x 300 picture in a 1600 x 900 output has
    // ratios 4 and 3, so it is drawn at 1600 x 1200 with its top at -150, and is requested from
    // the cache at 800 x 600.
    const float cover = std::max(width / nominal.x, height / nominal.y);
    const Vector2 drawn{nominal.x * cover, nominal.y * cover};
    SDL_Texture* texture = pictures.TextureFor(barPicture, drawn * kBarRasterScale);
    if (texture == nullptr) return;
    const SDL_FRect where{(width - drawn.x) * 0.5f, (height - drawn.y) * 0.5f, drawn.x, drawn.y};
    SDL_SetTextureColorMod(texture, kBarShade, kBarShade, kBarShade);
    SDL_RenderCopyF(renderer, texture, nullptr, &where);
    // The colour mod stays on the texture, which belongs to the picture cache and may be used
    // again, so the neutral value is put back.
    SDL_SetTextureColorMod(texture, 255, 255, 255);
}

void SdlRenderer::EndFrame() {
    // Clearing inFrame here makes a second EndFrame without a BeginFrame do nothing.
    if (renderer == nullptr || !inFrame) return;
    inFrame = false;
    if (frame) {
        SDL_SetRenderTarget(renderer, nullptr);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, frame.get(), nullptr, nullptr);
    }
    SDL_RenderPresent(renderer);
}

bool SdlRenderer::CanDraw() {
    if (renderer == nullptr) return false;
    if (!inFrame) {
        WarnOnce("drawing outside BeginFrame/EndFrame is ignored");
        return false;
    }
    // Within a frame clips has at least one entry: BeginFrame puts it there and PopClip refuses to
    // remove it.
    return !clips.back().empty;
}

void SdlRenderer::DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint, Rect uv) {
    // A picture faded out entirely costs nothing, not even its rasterising.
    if (!CanDraw() || !(tint.a > 0.0f)) return;
    // Corners run lower-left, upper-left, upper-right, lower-right, as the texture coordinates
    // below assume.
    std::array<Vector2, 4> p{};
    for (std::size_t i = 0; i < 4; ++i) p[i] = fit.WorldToPixel(corners[i]);
    SDL_Texture* texture = nullptr;
    if (!image.empty()) {
        // The whole picture's size on screen: the quad shows only the `uv` part of it.
        const Vector2 drawn{Distance(p[1], p[2]) / std::max(std::abs(uv.width), 1e-4f),
                            Distance(p[0], p[1]) / std::max(std::abs(uv.height), 1e-4f)};
        texture = pictures.TextureFor(image, drawn);
        // The placeholder keeps the caller's alpha, so a missing picture still fades like the real
        // one. An empty image name is not an error: the quad is filled with the plain tint.
        if (texture == nullptr) tint = {kPlaceholder.r, kPlaceholder.g, kPlaceholder.b, tint.a};
    }
    const SDL_Color color = ToSdl(tint);
    // The uv rectangle is y up; texture coordinates are v down.
    const float u0 = uv.x;
    const float u1 = uv.x + uv.width;
    // For uv y 0 and height 0.25, the bottom quarter, vBottom is 1 and vTop is 0.75.
    const float vBottom = 1.0f - uv.y;
    const float vTop = 1.0f - (uv.y + uv.height);
    scratch.assign({Vertex(p[0], color, {u0, vBottom}), Vertex(p[1], color, {u0, vTop}), Vertex(p[2], color, {u1, vTop}),
                    Vertex(p[0], color, {u0, vBottom}), Vertex(p[2], color, {u1, vTop}),
                    Vertex(p[3], color, {u1, vBottom})});
    RenderVertices(texture, scratch);
}

void SdlRenderer::DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) {
    if (!CanDraw()) return;
    // Leftover vertices are cut off: 7 vertices draw as 2 triangles.
    const std::size_t count = vertices.size() - vertices.size() % 3;
    if (count != vertices.size()) WarnOnce("DrawTriangles with a vertex count that is not a multiple of 3");
    if (count == 0) return;
    scratch.clear();
    for (std::size_t i = 0; i < count; ++i) {
        const RenderVertex& v = vertices[i];
        scratch.push_back(Vertex(fit.WorldToPixel(v.position), ToSdl(v.color), v.uv));
    }
    SDL_Texture* texture = nullptr;
    if (!image.empty()) {
        // One texture serves all the triangles, so each axis takes the largest size found;
        // triangles without texture area do not count. The measuring uses scratch because its
        // positions are already in pixels.
        Vector2 drawn{};
        for (std::size_t i = 0; i < count; i += 3) {
            if (const std::optional<Vector2> size = PicturePixels(scratch[i], scratch[i + 1], scratch[i + 2])) {
                drawn = {std::max(drawn.x, size->x), std::max(drawn.y, size->y)};
            }
        }
        texture = pictures.TextureFor(image, drawn);
        if (texture == nullptr) {
            for (SDL_Vertex& v : scratch) v.color = {255, 0, 255, v.color.a};
        }
    }
    RenderVertices(texture, scratch);
}

void SdlRenderer::DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) {
    if (utf8.empty() || !std::isfinite(pixelSize) || pixelSize <= 0.0f || !(color.a > 0.0f) || !CanDraw()) return;
    // The size the run appears at: its own size, the transform's vertical scale, the window's.
    const float verticalScale = Vector2{toWorld.c, toWorld.d}.Length();
    // The glyphs are rasterised for the screen, not for local units: size 20 under a transform
    // scale of 1.5 and a fit of 2 asks for 60 pixels.
    const int pixels = SdlFonts::PixelsFor(pixelSize * verticalScale * fit.Scale());
    const TextTexture* run = texts.Get({utf8, pixels, bold, Rgb(color)});
    if (run == nullptr) return;
    // Local units per bitmap pixel; the baseline is the local x axis.
    const float unit = pixelSize / static_cast<float>(pixels);
    const float top = static_cast<float>(run->ascent) * unit;
    const float bottom = static_cast<float>(run->ascent - run->height) * unit;
    const float right = static_cast<float>(run->width) * unit;
    std::array<Vector2, 4> p{fit.WorldToPixel(toWorld.Apply({0.0f, bottom})), fit.WorldToPixel(toWorld.Apply({0.0f, top})),
                             fit.WorldToPixel(toWorld.Apply({right, top})), fit.WorldToPixel(toWorld.Apply({right, bottom}))};
    // Upright text lands on whole pixels, so its glyphs stay as sharp as they were rendered.
    if (toWorld.b == 0.0f && toWorld.c == 0.0f) {
        // All corners move by the same amount, taken from the upper-left one, so the quad keeps
        // its size: (10.4, 20.7) shifts by (-0.4, 0.3).
        const Vector2 snap{std::round(p[1].x) - p[1].x, std::round(p[1].y) - p[1].y};
        for (Vector2& corner : p) corner += snap;
    }
    // The run's colour is already in its bitmap, so the vertices multiply by white and add only
    // the alpha.
    const SDL_Color tint{255, 255, 255, Channel(color.a)};
    scratch.assign({Vertex(p[0], tint, {0.0f, 1.0f}), Vertex(p[1], tint, {0.0f, 0.0f}), Vertex(p[2], tint, {1.0f, 0.0f}),
                    Vertex(p[0], tint, {0.0f, 1.0f}), Vertex(p[2], tint, {1.0f, 0.0f}), Vertex(p[3], tint, {1.0f, 1.0f})});
    RenderVertices(run->texture.get(), scratch);
}

void SdlRenderer::RenderVertices(SDL_Texture* texture, const std::vector<SDL_Vertex>& vertices) {
    if (vertices.empty()) return;
    // Without an index list each three consecutive vertices form a triangle; a null texture gives
    // plain vertex colours.
    if (SDL_RenderGeometry(renderer, texture, vertices.data(), static_cast<int>(vertices.size()), nullptr, 0) != 0) {
        WarnOnce(std::string("SDL_RenderGeometry failed: ") + SDL_GetError());
    }
}

void SdlRenderer::PushClip(const Rect& worldRect) {
    if (clips.empty()) {
        WarnOnce("PushClip outside BeginFrame/EndFrame is ignored");
        return;
    }
    const Rect px = fit.WorldRectToPixels(worldRect);
    const int x0 = Whole(px.x);
    const int y0 = Whole(px.y);
    // Both edges are rounded, not the width, so that neighbouring rectangles meet. From 10.4 with
    // width 10.2 the edges are 10 and 21; a neighbour starting at 20.6 also begins at 21.
    const SDL_Rect own{x0, y0, std::max(0, Whole(px.x + px.width) - x0), std::max(0, Whole(px.y + px.height) - y0)};
    const PixelClip& outer = clips.back();
    const SDL_Rect inner = Intersect(outer.rect, own);
    // An empty clip is pushed too, so that each PushClip keeps its PopClip, and emptiness passes
    // on to the clips nested in it. outer points into clips and must not be used after this push,
    // which may move the storage.
    clips.push_back({inner, outer.empty || inner.w <= 0 || inner.h <= 0});
    ApplyClip();
}

void SdlRenderer::PopClip() {
    if (clips.size() <= 1) {
        WarnOnce("PopClip without a matching PushClip");
        return;
    }
    clips.pop_back();
    ApplyClip();
}

void SdlRenderer::ApplyClip() {
    if (renderer == nullptr || clips.empty()) return;
    // An empty clip is not handed to SDL (it would mean "no clipping"); drawing is skipped instead.
    if (!clips.back().empty) SDL_RenderSetClipRect(renderer, &clips.back().rect);
}

Vector2 SdlRenderer::ImageSize(const std::string& image) { return pictures.ImageSize(image); }

void SdlRenderer::Prewarm(const std::vector<PrewarmRequest>& requests) {
    // Gives the pictures the current scale even if no frame has begun since the window changed.
    RefreshOutputSize();
    pictures.Prewarm(requests);
}

SurfacePtr SdlRenderer::ReadPixels() {
    if (renderer == nullptr || fit.OutputWidth() <= 0 || fit.OutputHeight() <= 0) return nullptr;
    // May be called during a frame or between frames, so the target in use is remembered and put
    // back afterwards.
    SDL_Texture* const previous = SDL_GetRenderTarget(renderer);
    if (frame) SDL_SetRenderTarget(renderer, frame.get());
    SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, fit.OutputWidth(), fit.OutputHeight(), 32, SDL_PIXELFORMAT_RGBA32));
    if (surface && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, surface->pixels, surface->pitch) != 0) {
        Log::Warning(std::string("Reading the frame's pixels failed: ") + SDL_GetError());
        surface.reset();
    }
    if (frame) SDL_SetRenderTarget(renderer, previous);
    // Changing the target resets the clip; a frame in progress gets its own back.
    if (inFrame) ApplyClip();
    return surface;
}

bool SdlRenderer::SaveScreenshot(const std::filesystem::path& path) {
    const SurfacePtr pixels = ReadPixels();
    // PNG bytes travel in a std::string. A failed read, encode or write all end in the same
    // warning and false.
    const std::optional<std::string> png = pixels ? SdlPng::Encode(pixels.get()) : std::nullopt;
    if (!png || !FileSystem::WriteTextFileAtomic(path, *png)) {
        Log::Warning("Screenshot " + path.string() + " could not be written");
        return false;
    }
    return true;
}

void SdlRenderer::DropTextures() {
    // The next BeginFrame makes this texture again. Call between frames, because during one it is
    // the render target.
    frame.reset();
    pictures.DropTextures();
    texts.Clear();
}

void SdlRenderer::WarnOnce(const std::string& what) {
    // insert reports true only for a text not seen before. Messages that include SDL's error text
    // are therefore logged once for each different error.
    if (warned.insert(what).second) Log::Warning("Renderer: " + what);
}

} // namespace lumo
