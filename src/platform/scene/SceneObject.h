#pragma once
#include "platform/Math.h"
#include "platform/scene/Component.h"
#include "platform/scene/Transform.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumo {

class Scene;

// A node of the scene tree: a name, an active flag, a transform (and for interface elements a
// rect), owned children and owned components. Its parent (or, for the root, its Scene) owns it;
// everyone else holds a plain pointer that stays valid until the end of the frame it is destroyed in.
class SceneObject {
public:
    explicit SceneObject(std::string objectName);
    ~SceneObject();
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    // Hierarchy. Names are unique among siblings by convention; Find takes "a/b/c".
    SceneObject* AddChild(std::string childName);
    SceneObject* AddChild(std::unique_ptr<SceneObject> child);
    SceneObject* parent() const { return parentObject; }
    const std::vector<std::unique_ptr<SceneObject>>& children() const { return childList; }
    SceneObject* FindChild(std::string_view childName) const;
    SceneObject* Find(std::string_view path) const;
    std::string Path() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Scene* scene() const;

    // Activity.
    const std::string& name() const { return objectName; }
    void SetName(std::string newName) { objectName = std::move(newName); }
    bool activeSelf() const { return active; }
    bool activeInHierarchy() const;
    void SetActive(bool value);

    // Components, owned in the order they were added.
    template <typename T, typename... Args>
    T* AddComponent(Args&&... args);
    template <typename T>
    T* GetComponent() const;
    template <typename T>
    T* GetComponentInChildren() const;
    template <typename T>
    T* GetComponentInParent() const;
    const std::vector<std::unique_ptr<Component>>& components() const { return componentList; }

    // Removes the object (or one component) at the end of the frame.
    void Destroy();
    void DestroyComponent(Component* component);
    bool destroyed() const { return destroyPending; }

    // Transform: position relative to the parent, rotation about z in degrees, scale. For an
    // interface element the local position is laid out from its rect (see RectTransform).
    Vector3 localPosition() const;
    void SetLocalPosition(Vector3 p);
    float localRotation() const { return rotation; }
    void SetLocalRotation(float degrees) { rotation = degrees; }
    Vector3 localScale() const { return scale; }
    void SetLocalScale(Vector3 s) { scale = s; }
    Vector3 position() const;            // world
    void SetPosition(Vector3 world);
    float worldRotation() const;
    Affine2D LocalToWorld() const;
    Vector2 WorldToLocal(Vector2 world) const;

    // Interface rect: present once MakeRect has been called.
    RectTransform& MakeRect();
    RectTransform* rect() { return rectTransform ? &*rectTransform : nullptr; }
    const RectTransform* rect() const { return rectTransform ? &*rectTransform : nullptr; }
    Vector2 RectSize() const;     // the element's size in its own units
    Rect LocalRect() const;       // its rectangle around the pivot, in its own space
    // The four corners of its rectangle in world space: lower-left, upper-left, upper-right, lower-right.
    std::array<Vector2, 4> WorldCorners() const;

private:
    friend class Scene;

    void AttachComponentImpl(Component* component);
    void SetScene(Scene* owningScene);
    void PropagateActivation(bool nowActive);
    void MarkDestroyed();
    Vector2 AnchorReference() const; // where the pivot sits when anchoredPosition is zero

    std::string objectName;
    bool active = true;
    bool destroyPending = false;
    SceneObject* parentObject = nullptr;
    Scene* owningSceneRoot = nullptr; // set on the root; others ask their parent
    std::vector<std::unique_ptr<SceneObject>> childList;
    std::vector<std::unique_ptr<Component>> componentList;
    Vector3 position3{};             // local position (non-rect objects; z for rect objects)
    float rotation = 0.0f;           // degrees about z
    Vector3 scale{1.0f, 1.0f, 1.0f};
    std::optional<RectTransform> rectTransform;
};

template <typename T, typename... Args>
T* SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    componentList.push_back(std::move(component));
    AttachComponentImpl(raw);
    return raw;
}

template <typename T>
T* SceneObject::GetComponent() const {
    for (const auto& c : componentList) {
        if (auto* found = dynamic_cast<T*>(c.get()); found != nullptr && !c->destroyed()) return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInChildren() const {
    if (T* own = GetComponent<T>()) return own;
    for (const auto& child : childList) {
        if (T* found = child->GetComponentInChildren<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* SceneObject::GetComponentInParent() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parentObject) {
        if (T* found = o->GetComponent<T>()) return found;
    }
    return nullptr;
}

template <typename T>
T* Component::GetComponent() const {
    return owner != nullptr ? owner->GetComponent<T>() : nullptr;
}

} // namespace lumo
