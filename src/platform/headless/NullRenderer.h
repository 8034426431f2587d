#pragma once
#include "platform/render/Renderer.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>

namespace lumo {

// How often each drawing call was made; tests read them.
struct RenderCounts {
    int beginFrames = 0;
    int endFrames = 0;
    int images = 0;          // DrawImage calls
    int triangleCalls = 0;   // DrawTriangles calls
    int triangles = 0;       // whole triangles in them
    int texts = 0;           // DrawText calls
    int pushClips = 0;
    int popClips = 0;
    int clipDepth = 0;       // PushClips not yet popped
    int missingImages = 0;   // draws of a picture that has no file
};

// The headless renderer: draws nothing and counts every call. It still answers what layout
// asks: picture sizes come from the files themselves, text is measured with the given measurer
// (real font metrics when the headless platform found a font). Owned by HeadlessPlatform or a test.
class NullRenderer : public Renderer {
public:
    // Picture sizes are read under `dataFolder`.
    NullRenderer(std::filesystem::path dataFolder, std::unique_ptr<TextMeasurer> measurer);

    void BeginFrame(Color clear) override;
    void EndFrame() override;
    void DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint,
                   Rect uv = {0.0f, 0.0f, 1.0f, 1.0f}) override;
    void DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) override;
    void DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) override;
    void PushClip(const Rect& worldRect) override;
    void PopClip() override;
    Vector2 ImageSize(const std::string& image) override;
    TextMeasurer& Text() override { return *measurer; }

    const RenderCounts& Counts() const { return counts; }
    void ResetCounts() { counts = {}; }

private:
    // A picture's size, and whether its file exists, read once.
    struct KnownPicture {
        bool found = false;
        Vector2 size;
    };
    std::filesystem::path dataFolder;
    std::unique_ptr<TextMeasurer> measurer;
    RenderCounts counts;
    std::unordered_map<std::string, KnownPicture> pictures; // by image name

    const KnownPicture& Picture(const std::string& image);
};

} // namespace lumo
