/*
 * Counts drawing calls in place of drawing, while still answering size and text questions for
 * layout. Draw calls and ImageSize look pictures up through one cache, which reads a file on first
 * use. Counts add up across frames until they are reset, except the clip depth, which starts again
 * with each frame.
 */
#include "platform/headless/NullRenderer.h"

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/headless/ApproximateTextMeasurer.h"
#include "platform/sdl/PictureFormat.h"

namespace lumo {

NullRenderer::NullRenderer(std::filesystem::path data, std::unique_ptr<TextMeasurer> textMeasurer)
    : dataFolder(std::move(data)), measurer(std::move(textMeasurer)) {
    if (!measurer) measurer = std::make_unique<ApproximateTextMeasurer>();
}

void NullRenderer::BeginFrame(Color) {
    ++counts.beginFrames;
    // Keeps clips left over from one frame out of the next frame's check.
    counts.clipDepth = 0;
}

void NullRenderer::EndFrame() {
    ++counts.endFrames;
    if (counts.clipDepth != 0) Log::Warning("Renderer: a frame ended with clips still pushed");
}

void NullRenderer::DrawImage(const std::string& image, const std::array<Vector2, 4>&, Color, Rect) {
    ++counts.images;
    // Counted on every draw, though the log warning comes only at the first lookup. An empty name
    // is not looked up.
    if (!image.empty() && !Picture(image).found) ++counts.missingImages;
}

void NullRenderer::DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) {
    ++counts.triangleCalls;
    // Integer division drops an incomplete triangle: 7 vertices count as 2.
    counts.triangles += static_cast<int>(vertices.size() / 3);
    if (!image.empty() && !Picture(image).found) ++counts.missingImages;
}

void NullRenderer::DrawText(const std::string&, float, bool, Color, const Affine2D&) { ++counts.texts; }

void NullRenderer::PushClip(const Rect&) {
    ++counts.pushClips;
    ++counts.clipDepth;
}

void NullRenderer::PopClip() {
    ++counts.popClips;
    // An extra pop is counted but cannot take the depth below zero.
    if (counts.clipDepth > 0) --counts.clipDepth;
}

Vector2 NullRenderer::ImageSize(const std::string& image) { return image.empty() ? Vector2{} : Picture(image).size; }

// Failed lookups are cached too, so a file added later is not noticed. The returned reference
// survives later insertions, as unordered_map does not move its elements.
const NullRenderer::KnownPicture& NullRenderer::Picture(const std::string& image) {
    if (const auto it = pictures.find(image); it != pictures.end()) return it->second;
    KnownPicture known;
    if (const std::optional<std::string> bytes = FileSystem::ReadTextFile(dataFolder / image)) {
        known.found = true;
        // A file whose size cannot be determined counts as found, with size zero.
        known.size = PictureFormat::Size(PictureFormat::Detect(image, *bytes), *bytes).value_or(Vector2{});
    } else {
        Log::Warning("Picture " + image + " missing (under " + dataFolder.string() + ")");
    }
    return pictures.emplace(image, known).first->second;
}

} // namespace lumo
