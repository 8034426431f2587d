#pragma once
#include <filesystem>

namespace lumo {

class Image;
class Label;
class PrestigeAnimation;
class RenovCrewController;
class SceneObject;
class ScrollView;
class TowerManager;

// The renovation scene's parts on its layer.
struct RenovationScene {
    SceneObject& layer;      // play/renovation
    Image& overlay;          // the fades; takes every tap while the scene plays
    ScrollView& view;        // the tower under renovation
    RenovCrewController& redCrew;
    RenovCrewController& whiteCrew;
};

// Lays out the renovation scene on its own layer over the pop-up stacks (the test advertisement
// still comes up over it): a full-screen overlay for the fades and the tower under renovation
// (scaffold roof, ten scaffold floors and lobby in a vertical view) with the red and the white
// crew on a hanging platform in front of it; the lobby's sign that names the tower version the
// tower wears; and the scene's component.
class RenovationSceneBuilder {
public:
    static RenovationScene Build(SceneObject& layer, const std::filesystem::path& dataFolder);
    // The version's name over the lobby's "LUMO." board, following the skin the tower wears.
    static Label& BuildLobbyVersion(SceneObject& lobby, TowerManager& tower);
    // On the services object (always active), so it is Instance() from the start and remembers
    // where the view stands before any scene has played.
    static PrestigeAnimation& Wire(const RenovationScene& scene, SceneObject& holder, TowerManager& tower);
};

} // namespace lumo
