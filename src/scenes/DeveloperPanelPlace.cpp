#include "scenes/DeveloperPanelPlace.h"

#include "platform/scene/Component.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/UiBuilders.h"

namespace lumo {
namespace {

// On the root (always active, so it works while the panel is hidden too): after the frame's
// updates, whatever put itself on top of the root (the advertisement's view) goes under the panel
// before anything is drawn or tapped.
class TopLayerKeeper : public Component {
public:
    explicit TopLayerKeeper(SceneObject& kept) : layer(kept) {}
    void LateUpdate() override {
        SceneObject* parent = layer.parent();
        if (parent != nullptr && parent->children().back().get() != &layer) layer.SetAsLastSibling();
    }

private:
    SceneObject& layer;
};

} // namespace

DeveloperPanelPlace DeveloperPanelPlace::Make(SceneObject& root) {
    SceneObject* layer = MakeStretchedObject(root, "debug");
    layer->SetActive(false);
    root.AddComponent<TopLayerKeeper>(*layer);
    return DeveloperPanelPlace{*layer};
}

} // namespace lumo
