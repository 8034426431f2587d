/*
 * Keeps a flat registry of components beside the object tree and walks it to deliver lifecycle
 * callbacks. A component passes through Awake, OnEnable and Start before it gets updates, with a
 * flag recording each stage so none is repeated by a later pass. Before Activate, Adopt only
 * registers components; on a live scene it also wakes them. Removal is queued and carried out by
 * FlushDestroyed, while Shutdown ends the whole scene.
 */
#include "platform/scene/Scene.h"

#include "platform/scene/Engine.h"

#include <algorithm>

namespace lumo {

Scene::Scene(std::string rootName) : rootObject(std::make_unique<SceneObject>(std::move(rootName))) {
    rootObject->SetScene(this);
}

// Shutdown needs the tree intact for its callbacks. The root is then released explicitly, while
// the registry and queues still exist.
Scene::~Scene() {
    Shutdown();
    rootObject.reset();
}

SceneObject* Scene::Find(std::string_view path) const {
    // For "play/header/money" the slash is at 4: "play" must equal the root's name and
    // "header/money" is looked up below it. A path without a slash can only name the root.
    const size_t slash = path.find('/');
    if (path.substr(0, slash) != rootObject->name()) return nullptr;
    if (slash == std::string_view::npos) return rootObject.get();
    return rootObject->Find(path.substr(slash + 1));
}

void Scene::Adopt(SceneObject& subtree) {
    for (const auto& c : subtree.components()) {
        Register(c.get());
        // In a live scene each component gets Awake and OnEnable back to back, unlike Activate,
        // which wakes all of them before enabling the first.
        if (isLive && subtree.activeInHierarchy() && !c->destroyPending && !c->awoken) {
            c->awoken = true;
            c->Awake();
            if (c->enabledFlag) Enable(*c);
        }
    }
    for (const auto& child : subtree.children()) Adopt(*child);
}

void Scene::Register(Component* component) {
    // The search makes registering twice harmless: the component keeps its first place and gets
    // one call per pass.
    if (std::find(registry.begin(), registry.end(), component) == registry.end()) registry.push_back(component);
}

void Scene::Activate(Engine& engine) {
    owner = &engine;
    // Set before the first Awake, so a subtree adopted from inside one is woken by Adopt; the
    // loops below cover only the copy taken here.
    isLive = true;
    // Awake for every component of an active object in build order, then OnEnable in the same order.
    const std::vector<Component*> built = registry;
    for (Component* c : built) {
        if (!c->destroyPending && c->owner->activeInHierarchy() && !c->awoken) {
            c->awoken = true;
            c->Awake();
        }
    }
    for (Component* c : built) {
        if (!c->destroyPending && c->awoken && c->enabledFlag && !c->live && c->owner->activeInHierarchy()) Enable(*c);
    }
}

void Scene::Enable(Component& c) {
    c.live = true;
    c.OnEnable();
}

void Scene::Disable(Component& c) {
    if (c.live) {
        // Cleared before OnDisable, so a nested Disable cannot deliver it twice. Routines and
        // timers are cancelled even for a component that was not live.
        c.live = false;
        c.OnDisable();
    }
    if (owner != nullptr) {
        owner->routines().StopAll(&c);
        owner->timers().CancelAll(&c);
    }
}

template <typename Fn>
void Scene::ForEachLive(Fn fn) {
    // Components added during the pass wait for the next one.
    const size_t count = registry.size();
    // The second bound covers a registry that shrinks during the pass. If there were 5 components
    // and a callback adds a sixth, the pass still ends after the fifth.
    for (size_t i = 0; i < count && i < registry.size(); ++i) {
        Component* c = registry[i];
        if (c->live && c->started && !c->destroyPending && c->owner->activeInHierarchy()) fn(*c);
    }
}

void Scene::RunStarts() {
    const size_t count = registry.size();
    for (size_t i = 0; i < count && i < registry.size(); ++i) {
        Component* c = registry[i];
        if (!c->started && c->live && !c->destroyPending && c->owner->activeInHierarchy()) {
            // Set before the call so Start runs once. ForEachLive skips components without this
            // flag, so no update comes before Start.
            c->started = true;
            c->Start();
        }
    }
}

void Scene::RunFixedUpdate() { ForEachLive([](Component& c) { c.FixedUpdate(); }); }
void Scene::RunUpdate() { ForEachLive([](Component& c) { c.Update(); }); }
void Scene::RunLateUpdate() { ForEachLive([](Component& c) { c.LateUpdate(); }); }

void Scene::SendPause(bool paused) {
    // The size is read again each time round, so a component registered by a callback is reached
    // too.
    for (size_t i = 0; i < registry.size(); ++i) {
        if (registry[i]->live) registry[i]->OnApplicationPause(paused);
    }
}

void Scene::SendFocus(bool focused) {
    for (size_t i = 0; i < registry.size(); ++i) {
        if (registry[i]->live) registry[i]->OnApplicationFocus(focused);
    }
}

void Scene::SendQuit() {
    for (size_t i = 0; i < registry.size(); ++i) {
        // Disabled components are told as well, provided their Awake has run.
        if (registry[i]->awoken && !registry[i]->destroyPending) registry[i]->OnApplicationQuit();
    }
}

void Scene::QueueDestroy(SceneObject* object) { destroyQueue.push_back(object); }
void Scene::QueueDestroy(Component* component) { componentDestroyQueue.push_back(component); }

void Scene::RemoveNow(SceneObject& object) {
    // Children go before their parent. A component whose Awake never ran gets no OnDestroy, and
    // listeners hear of the object while its memory is still valid.
    for (const auto& child : object.children()) RemoveNow(*child);
    for (const auto& c : object.components()) {
        Disable(*c);
        if (c->awoken) c->OnDestroy();
        std::erase(registry, c.get());
    }
    onObjectDestroyed(object);
}

void Scene::FlushDestroyed() {
    // Destruction is deferred to here so pointers taken during the frame stay valid all frame.
    while (!componentDestroyQueue.empty() || !destroyQueue.empty()) {
        // The queue is moved out so that removals requested by these callbacks land in a fresh one
        // and are handled by the next round of the loop.
        std::vector<Component*> components = std::move(componentDestroyQueue);
        componentDestroyQueue.clear();
        for (Component* c : components) {
            Disable(*c);
            if (c->awoken) c->OnDestroy();
            std::erase(registry, c);
            auto& list = c->owner->componentList;
            std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
        }
        // Objects come after single components, because erasing an object frees its components and
        // would leave pointers in the component batch dangling.
        std::vector<SceneObject*> objects = std::move(destroyQueue);
        destroyQueue.clear();
        for (SceneObject* o : objects) {
            SceneObject* parent = o->parent();
            // The root has no parent list to be erased from, so a request to remove it is ignored
            // here.
            if (parent == nullptr) continue;
            RemoveNow(*o);
            auto& siblings = parent->childList;
            std::erase_if(siblings, [o](const std::unique_ptr<SceneObject>& p) { return p.get() == o; });
        }
    }
}

void Scene::Shutdown() {
    if (shutDown) return;
    // Set first, so a second call, such as the destructor's, does nothing. Every live component is
    // disabled before the first OnDestroy, and routines and timers are cancelled after both
    // passes.
    shutDown = true;
    if (isLive) {
        for (Component* c : registry) {
            if (c->live) {
                c->live = false;
                c->OnDisable();
            }
        }
        for (Component* c : registry) {
            if (c->awoken) c->OnDestroy();
        }
        if (owner != nullptr) {
            for (Component* c : registry) {
                owner->routines().StopAll(c);
                owner->timers().CancelAll(c);
            }
        }
    }
    onObjectDestroyed(*rootObject);
    isLive = false;
}

} // namespace lumo
