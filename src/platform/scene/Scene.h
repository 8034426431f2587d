#pragma once
#include "platform/scene/Reaction.h"
#include "platform/scene/SceneObject.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class Engine;

// One scene: the tree under its root object and every component in it, in the order they were
// created (which is the order Awake and Start run in). The Engine owns the current scene and
// drives it through the frame; a scene being built by the loader is not yet live.
class Scene {
public:
    explicit Scene(std::string rootName);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    SceneObject& root() const { return *rootObject; }
    // A path from the root's name: "play/header/money". Null when any part is missing.
    SceneObject* Find(std::string_view path) const;
    bool live() const { return isLive; }
    Engine* engine() const { return owner; }

    // Fired for every object just before it is removed (tweens and physics let go of it here).
    Reaction<SceneObject&> onObjectDestroyed;

    // The engine's side.
    void Activate(Engine& engine);
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void SendPause(bool paused);
    void SendFocus(bool focused);
    void SendQuit();
    void FlushDestroyed();
    void Shutdown();
    size_t ComponentCount() const { return registry.size(); }

private:
    friend class SceneObject;
    friend class Component;

    void Adopt(SceneObject& subtree);
    void Register(Component* component);
    void QueueDestroy(SceneObject* object);
    void QueueDestroy(Component* component);
    void Enable(Component& c);
    void Disable(Component& c);
    void RemoveNow(SceneObject& object);
    template <typename Fn> void ForEachLive(Fn fn);

    std::unique_ptr<SceneObject> rootObject;
    Engine* owner = nullptr;
    bool isLive = false;
    bool shutDown = false;
    std::vector<Component*> registry;              // creation order
    std::vector<SceneObject*> destroyQueue;        // objects to remove at the end of the frame
    std::vector<Component*> componentDestroyQueue; // single components to remove
};

} // namespace lumo
