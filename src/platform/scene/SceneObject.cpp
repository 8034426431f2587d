/*
 * Implements a tree node that owns its children and components and asks its ancestors for what it
 * does not store itself. The scene pointer is read from the root, so a node must be linked to its
 * parent before anything that needs the scene. Activity and world transforms are also worked out
 * by walking upward on each call, with nothing cached. Destruction has two stages: the subtree is
 * marked at once, then queued with the scene for removal. Elements with a rect derive size and
 * position from the parent's rect.
 */
#include "platform/scene/SceneObject.h"

#include "platform/Log.h"
#include "platform/scene/Scene.h"

#include <algorithm>

namespace lumo {

SceneObject::SceneObject(std::string name) : objectName(std::move(name)) {}

SceneObject::~SceneObject() = default;

SceneObject* SceneObject::AddChild(std::string childName) {
    return AddChild(std::make_unique<SceneObject>(std::move(childName)));
}

SceneObject* SceneObject::AddChild(std::unique_ptr<SceneObject> child) {
    if (!child) return nullptr;
    SceneObject* raw = child.get();
    // The parent link comes first because scene() climbs it; the child would otherwise look like a
    // root without a scene and not be adopted.
    raw->parentObject = this;
    childList.push_back(std::move(child));
    if (Scene* s = scene()) s->Adopt(*raw);
    return raw;
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : childList) {
        // Skipping objects marked for destruction lets a replacement with the same name be found
        // while the old one is still in the list.
        if (child->objectName == childName && !child->destroyPending) return child.get();
    }
    return nullptr;
}

// Consumes one name per pass: "a/b" looks up "a", then "b" beneath it. An empty path returns this
// object, and a missing step ends the walk with null.
SceneObject* SceneObject::Find(std::string_view path) const {
    const SceneObject* at = this;
    while (!path.empty() && at != nullptr) {
        const size_t slash = path.find('/');
        at = at->FindChild(path.substr(0, slash));
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return const_cast<SceneObject*>(at);
}

std::string SceneObject::Path() const {
    return parentObject != nullptr ? parentObject->Path() + "/" + objectName : objectName;
}

int SceneObject::SiblingIndex() const {
    if (parentObject == nullptr) return 0;
    const auto& list = parentObject->childList;
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) return static_cast<int>(i);
    }
    return 0;
}

void SceneObject::SetSiblingIndex(int index) {
    if (parentObject == nullptr) return;
    auto& list = parentObject->childList;
    const auto from = list.begin() + SiblingIndex();
    // Ownership moves to a local first, so erasing the emptied slot does not delete the object.
    std::unique_ptr<SceneObject> self = std::move(*from);
    list.erase(from);
    // The index refers to the list without this object: moving a in [a, b, c] to 5 clamps to 2 and
    // gives [b, c, a].
    const auto to = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(to), std::move(self));
}

// The huge index relies on the clamp in SetSiblingIndex to land at the end.
void SceneObject::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void SceneObject::SetAsFirstSibling() { SetSiblingIndex(0); }

Scene* SceneObject::scene() const {
    const SceneObject* top = this;
    while (top->parentObject != nullptr) top = top->parentObject;
    return top->owningSceneRoot;
}

void SceneObject::SetScene(Scene* owningScene) { owningSceneRoot = owningScene; }

bool SceneObject::activeInHierarchy() const {
    for (const SceneObject* o = this; o != nullptr; o = o->parentObject) {
        if (!o->active) return false;
    }
    return true;
}

// Compares effective activity before and after the change. Under an inactive parent both are
// false, so only the flag changes and components hear nothing.
void SceneObject::SetActive(bool value) {
    if (active == value) return;
    const bool before = activeInHierarchy();
    active = value;
    const bool after = activeInHierarchy();
    Scene* s = scene();
    if (before != after && s != nullptr && s->live()) PropagateActivation(after);
}

// Uses the scene without a null check, so the object must already belong to one. Components are
// handled before children.
void SceneObject::PropagateActivation(bool nowActive) {
    Scene* s = scene();
    for (const auto& c : componentList) {
        if (c->destroyPending) continue;
        if (nowActive) {
            if (!c->awoken) {
                // Set before the call, so a nested activation from inside Awake does not run it
                // twice.
                c->awoken = true;
                c->Awake();
            }
            if (c->enabledFlag && !c->live) s->Enable(*c);
        } else if (c->live || c->awoken) {
            s->Disable(*c);
        }
    }
    for (const auto& child : childList) {
        // A child switched off by its own flag stays inactive either way, so its whole subtree is
        // left alone.
        if (child->active) child->PropagateActivation(nowActive);
    }
}

// Without a scene only the owner is recorded. In a live scene an active object's component wakes
// immediately; on an inactive one, waking waits for PropagateActivation.
void SceneObject::AttachComponentImpl(Component* component) {
    component->owner = this;
    Scene* s = scene();
    if (s == nullptr) return;
    s->Register(component);
    if (s->live() && activeInHierarchy()) {
        component->awoken = true;
        component->Awake();
        // Awake may have disabled or destroyed the component, so both flags are read after it.
        if (component->enabledFlag && !component->destroyPending) s->Enable(*component);
    }
}

void SceneObject::Destroy() {
    if (destroyPending) return;
    Scene* s = scene();
    MarkDestroyed();
    // A root is marked but not queued, since no parent's child list holds it.
    if (s != nullptr && parentObject != nullptr) s->QueueDestroy(this);
}

// Marks the whole subtree without freeing anything, so lookups skip it while existing pointers
// stay usable.
void SceneObject::MarkDestroyed() {
    destroyPending = true;
    for (const auto& c : componentList) c->destroyPending = true;
    for (const auto& child : childList) child->MarkDestroyed();
}

void SceneObject::DestroyComponent(Component* component) {
    if (component == nullptr || component->owner != this || component->destroyPending) return;
    component->destroyPending = true;
    if (Scene* s = scene()) s->QueueDestroy(component);
}

// ---- transform -------------------------------------------------------------------------------

Vector2 SceneObject::RectSize() const {
    if (!rectTransform) return {0.0f, 0.0f};
    const RectTransform& r = *rectTransform;
    if (parentObject == nullptr || !parentObject->rectTransform) return r.sizeDelta;
    const Vector2 parentSize = parentObject->RectSize();
    // The anchors' span takes a share of the parent and sizeDelta is added: anchors 0 to 1 in a
    // 720 wide parent with sizeDelta -40 give 680. Equal anchors leave just sizeDelta.
    return {(r.anchorMax.x - r.anchorMin.x) * parentSize.x + r.sizeDelta.x,
            (r.anchorMax.y - r.anchorMin.y) * parentSize.y + r.sizeDelta.y};
}

Rect SceneObject::LocalRect() const {
    const Vector2 size = RectSize();
    const Vector2 pivot = rectTransform ? rectTransform->pivot : Vector2{0.5f, 0.5f};
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

// Dereferences rectTransform unchecked, so callers test it first. With a 200 wide parent pivoted
// at 0.5, anchors 0 to 1 and an own pivot of 0.25, x is -100 + 0.25 * 200 = -50.
Vector2 SceneObject::AnchorReference() const {
    if (parentObject == nullptr || !parentObject->rectTransform) return {0.0f, 0.0f};
    const RectTransform& r = *rectTransform;
    const Rect parentRect = parentObject->LocalRect();
    // The point between the anchors that the pivot sits on.
    const Vector2 anchor{Lerp(r.anchorMin.x, r.anchorMax.x, r.pivot.x), Lerp(r.anchorMin.y, r.anchorMax.y, r.pivot.y)};
    return {parentRect.x + anchor.x * parentRect.width, parentRect.y + anchor.y * parentRect.height};
}

Vector3 SceneObject::localPosition() const {
    if (!rectTransform) return position3;
    const Vector2 p = AnchorReference() + rectTransform->anchoredPosition;
    return {p.x, p.y, position3.z};
}

void SceneObject::SetLocalPosition(Vector3 p) {
    if (rectTransform) {
        // Subtracting the reference makes localPosition() return the same x and y, until the
        // parent's size or the anchors change.
        rectTransform->anchoredPosition = Vector2{p.x, p.y} - AnchorReference();
    }
    position3 = p;
}

Affine2D SceneObject::LocalToWorld() const {
    const Vector3 p = localPosition();
    const Affine2D local = Affine2D::Compose({p.x, p.y}, rotation, {scale.x, scale.y});
    return parentObject != nullptr ? parentObject->LocalToWorld() * local : local;
}

Vector3 SceneObject::position() const {
    const Vector2 p = (parentObject != nullptr ? parentObject->LocalToWorld() : Affine2D{}).Apply(localPosition().xy());
    float z = localPosition().z;
    // Depth is a plain sum of the ancestors' z values, untouched by their scale or rotation.
    for (const SceneObject* o = parentObject; o != nullptr; o = o->parentObject) z += o->position3.z;
    return {p.x, p.y, z};
}

void SceneObject::SetPosition(Vector3 world) {
    const Affine2D parentToWorld = parentObject != nullptr ? parentObject->LocalToWorld() : Affine2D{};
    const Vector2 local = parentToWorld.Inverse().Apply(world.xy());
    float parentZ = 0.0f;
    for (const SceneObject* o = parentObject; o != nullptr; o = o->parentObject) parentZ += o->position3.z;
    // Undoes position(): a world z of 5 under ancestors adding up to 2 is stored as 3.
    SetLocalPosition({local.x, local.y, world.z - parentZ});
}

float SceneObject::worldRotation() const { return LocalToWorld().RotationDegrees(); }

Vector2 SceneObject::WorldToLocal(Vector2 world) const { return LocalToWorld().Inverse().Apply(world); }

RectTransform& SceneObject::MakeRect() {
    // Repeated calls keep the existing layout. Once a rect exists, x and y come from it and
    // position3 supplies only z.
    if (!rectTransform) rectTransform.emplace();
    return *rectTransform;
}

std::array<Vector2, 4> SceneObject::WorldCorners() const {
    const Rect r = LocalRect();
    const Affine2D m = LocalToWorld();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.y + r.height}), m.Apply({r.x + r.width, r.y + r.height}),
            m.Apply({r.x + r.width, r.y})};
}

} // namespace lumo
