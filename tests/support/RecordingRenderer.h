#pragma once
// A renderer for the interface tests: draws nothing, writes down every call, knows the sizes of
// the pictures a test gives it, and measures text as a monospace face so widths are easy to
// predict.
#include "platform/render/Renderer.h"
#include "platform/text/Utf8.h"

#include <map>
#include <string>
#include <vector>

namespace lumo::testing {

// Every character is half the size wide; ascent 0.8, descent 0.2 and line height 1 of the size.
class MonospaceMeasurer : public TextMeasurer {
public:
    float MeasureWidth(const std::string& utf8, float pixelSize, bool bold) override {
        ++widthCalls;
        return static_cast<float>(Utf8::CountCharacters(utf8)) * pixelSize * (bold ? 0.6f : 0.5f);
    }
    float Ascent(float pixelSize) override { return 0.8f * pixelSize; }
    float Descent(float pixelSize) override { return 0.2f * pixelSize; }
    float LineHeight(float pixelSize) override { return pixelSize; }

    int widthCalls = 0; // how often text was measured: a layout that was reused measures nothing
};

struct DrawCall {
    enum class Kind { Image, Triangles, Text, PushClip, PopClip };
    Kind kind = Kind::Image;
    std::string name;                    // picture path, or the text of a run
    std::array<Vector2, 4> corners{};    // Image
    Rect uv;                             // Image
    Color color;                         // Image, Text
    std::vector<RenderVertex> vertices;  // Triangles
    float pixelSize = 0.0f;              // Text
    bool bold = false;                   // Text
    Affine2D toWorld;                    // Text
    Rect clip;                           // PushClip
};

class RecordingRenderer : public Renderer {
public:
    void BeginFrame(Color) override {
        ++framesBegun;
        calls.clear();
    }
    void EndFrame() override { ++framesPresented; }
    void DrawImage(const std::string& image, const std::array<Vector2, 4>& corners, Color tint, Rect uv) override {
        DrawCall c;
        c.kind = DrawCall::Kind::Image;
        c.name = image;
        c.corners = corners;
        c.color = tint;
        c.uv = uv;
        calls.push_back(c);
    }
    void DrawTriangles(const std::string& image, const std::vector<RenderVertex>& vertices) override {
        DrawCall c;
        c.kind = DrawCall::Kind::Triangles;
        c.name = image;
        c.vertices = vertices;
        calls.push_back(c);
    }
    void DrawText(const std::string& utf8, float pixelSize, bool bold, Color color, const Affine2D& toWorld) override {
        DrawCall c;
        c.kind = DrawCall::Kind::Text;
        c.name = utf8;
        c.pixelSize = pixelSize;
        c.bold = bold;
        c.color = color;
        c.toWorld = toWorld;
        calls.push_back(c);
    }
    void PushClip(const Rect& worldRect) override {
        DrawCall c;
        c.kind = DrawCall::Kind::PushClip;
        c.clip = worldRect;
        calls.push_back(c);
    }
    void PopClip() override {
        DrawCall c;
        c.kind = DrawCall::Kind::PopClip;
        calls.push_back(c);
    }
    Vector2 ImageSize(const std::string& image) override {
        const auto it = imageSizes.find(image);
        return it != imageSizes.end() ? it->second : Vector2{};
    }
    TextMeasurer& Text() override { return measurer; }

    // The calls of one kind, in order.
    std::vector<DrawCall> Of(DrawCall::Kind kind) const {
        std::vector<DrawCall> found;
        for (const DrawCall& c : calls) {
            if (c.kind == kind) found.push_back(c);
        }
        return found;
    }

    std::vector<DrawCall> calls; // since the last BeginFrame
    std::map<std::string, Vector2> imageSizes;
    MonospaceMeasurer measurer;
    int framesBegun = 0;
    int framesPresented = 0;
};

} // namespace lumo::testing
