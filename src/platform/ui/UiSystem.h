#pragma once
#include "platform/Color.h"
#include "platform/Math.h"
#include "platform/scene/Engine.h"
#include "platform/scene/Reaction.h"
#include "platform/ui/RoughTextMeasurer.h"
#include "platform/ui/PointerRouter.h"

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace lumo {

class Input;
class Renderer;
class TextMeasurer;
struct InputEvent;

// The interface's turn in the frame. At the start of the frame it takes the player's events from
// the Input queue and routes them (presses, clicks, drags into scroll views, the wheel, the back
// key); in the layout phase it rebuilds changed layouts and lets scroll views settle; in the draw
// phase it draws the current scene through the renderer. Also the query side automation uses:
// HitTest and Tap. The program makes one per engine and keeps it alive while the engine runs; it
// registers itself with the engine on construction and leaves on destruction (so it must be
// destroyed before the engine). With no renderer nothing is drawn and text is measured roughly.
class UiSystem : public EngineSystem {
public:
    UiSystem(Engine& engine, Input& input, Renderer* renderer);
    ~UiSystem() override;
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    // The interface system of an engine (what widgets measure and draw with); null when it has none.
    static UiSystem* Of(const Engine* engine);

    Renderer* renderer() const { return renderTarget; }
    // The renderer's fonts, or a rough measurer when there is no renderer.
    TextMeasurer& textMeasurer();

    // The object of the topmost raycast-target graphic at a canvas point, or null.
    SceneObject* HitTest(Vector2 point) const;
    // A real press and release at the centre of the object, routed through hit-testing like a
    // finger: whatever lies on top receives it. Returns what was hit (null: nothing).
    SceneObject* Tap(const SceneObject& target);
    SceneObject* TapAt(Vector2 point);

    // A full-screen view over the game (an advertisement) takes the player's input while it shows,
    // as a phone's own screen would: the back key goes to the latest taker alone, and presses are
    // not announced on onPointerDown (they still reach what they hit, which is the view). Returns
    // a handle for ReleaseInput.
    uint32_t TakeInput(std::function<void()> backKey);
    void ReleaseInput(uint32_t handle);
    bool inputTaken() const { return !inputTakers.empty(); }

    float dragThreshold() const { return router.dragThreshold; }
    void SetDragThreshold(float units);

    // The device's back key (Escape on the desktop); the game's back-key handler connects here.
    Reaction<> onBack;
    // The developers' key; the developer panel's key listener connects here.
    Reaction<> onDeveloperPanel;
    // A press anywhere on the screen (automation taps too), heard before it reaches what it hits:
    // a press counts before the click its release may make.
    Reaction<> onPointerDown;
    Color clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool managesFrames = true; // begins the renderer's frame before drawing and presents it after

    void BeginFrame(Scene& scene, const Time& time) override;
    void Layout(Scene& scene) override;
    void Draw(Scene& scene) override;
    void Present() override;
    void SceneChanged(Scene* scene) override;

    static constexpr int kTapPointerId = 1000; // the pointer id automation taps use

private:
    Engine& owner;                       // the engine it is registered with
    Input& input;                        // the events it takes at the start of each frame
    Renderer* renderTarget;              // null: headless, nothing is drawn
    RoughTextMeasurer roughMeasurer; // measures text when there is no renderer
    PointerRouter router;
    Scene* watched = nullptr;            // the scene whose removals we hear about
    uint32_t removalConnection = 0;      // our callback on watched's onObjectDestroyed
    bool frameOpen = false;              // BeginFrame was called on the renderer and not yet presented
    std::vector<std::pair<uint32_t, std::function<void()>>> inputTakers; // by age; the last one has the back key
    uint32_t nextTaker = 1;              // the next TakeInput handle

    void Handle(const InputEvent& event);
    void Back(); // to the latest input taker, or onBack when none
    void Watch(Scene* scene);
};

} // namespace lumo
