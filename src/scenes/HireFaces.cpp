/*
 * Builds a hire button as two faces of equal size in the same place, then connects them to the
 * controller that switches between them. Make creates the objects and returns references to their
 * parts; Wire passes those parts to a HireButtonFaces and turns presses into calls on it. The
 * purchase itself stays with the caller, as the function given to Wire.
 */
#include "scenes/HireFaces.h"

#include "notation/CurrencyDisplay.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiBuilders.h"
#include "presentation/SmallWidgets.h"
#include "scenes/PlayWidgets.h"
#include "scenes/ScenePalette.h"
#include "tower/HireButtonFaces.h"

namespace lumo {
namespace {

constexpr Vector2 kFaceSize{160.0f, 72.0f};

// Centred 48 left of the face's middle and 50 wide, the icon spans x -73 to -23, 7 inside the
// face's left edge at -80. It takes no raycasts, so presses land on the button's picture behind
// it.
Image& Icon(Button& face, const std::string& icon) {
    Image* image = AddImage(*MakeRectObject(face.object(), "icon", {-48.0f, 2.0f}, {50.0f, 50.0f}), icon);
    image->raycastTarget = false;
    return *image;
}

} // namespace

HireFaces HireFaces::Make(SceneObject& parent, Vector2 position, const std::string& icon) {
    SceneObject* object = MakeRectObject(parent, "hire", position, kFaceSize);
    Button* level = MakeButton(*object, "level", {}, kFaceSize, "art/ui/hire-level.svg");
    Image& levelIcon = Icon(*level, icon);
    Label* levelText =
        widgets::Text(level->object(), "text", {26.0f, 2.0f}, {100.0f, 50.0f}, "-", 26.0f, palette::kWarmWhite);

    Button* upgrade = MakeButton(*object, "upgrade", {}, kFaceSize, "art/ui/hire-upgrade.svg");
    Image& upgradeIcon = Icon(*upgrade, icon);
    SceneObject* price = MakeRectObject(upgrade->object(), "price", {26.0f, 2.0f}, {104.0f, 50.0f});
    CurrencyDisplay* display = widgets::Money(*price, 22.0f, palette::kWarmWhite);
    // Both faces fill the same rectangle, so one has to start hidden; the level face is what shows
    // first.
    upgrade->object().SetActive(false);
    // Filled in the order the members are declared: picture and icon are both Image&, so swapping
    // them would still compile.
    return HireFaces{*object, *level, *level->targetImage, levelIcon, *levelText,
                     *upgrade, *upgrade->targetImage, upgradeIcon, *display};
}

void HireFaces::Wire(HireButtonFaces& hire, std::function<void()> hireHost) const {
    hire.levelImage = &levelImage;
    hire.levelButton = &level;
    hire.levelHostIcon = &levelIcon;
    hire.levelText = &levelText;
    hire.upgradeImage = &upgradeImage;
    hire.upgradeButton = &upgrade;
    hire.upgradeHostIcon = &upgradeIcon;
    hire.upgradeDisplay = &price;
    hire.availableLevelState = {"art/ui/hire-level.svg", "", "", ""};
    hire.unavailableLevelState = {"art/ui/hire-level-off.svg", "", "", ""};
    hire.availableUpgradeState = {"art/ui/hire-upgrade.svg", "", "", ""};
    hire.unavailableUpgradeState = {"art/ui/hire-upgrade-off.svg", "", "", ""};
    hire.timerLimit = 5.0f;
    // The handlers keep this raw pointer, not the HireFaces, so `hire` must live as long as the
    // buttons can fire.
    HireButtonFaces* button = &hire;
    level.onClick.Connect([button] {
        button->PlayButtonSFX();
        button->SetIsShowingUpgrade(true);
    });
    // Holding a finger on the upgrade face keeps it up; the trigger is quiet while it cannot buy.
    auto* hold = upgrade.object().AddComponent<TriggerOverride>();
    hold->onPointerDown.Connect([button](Vector2) { button->StartHold(); });
    hold->onPointerUp.Connect([button](Vector2) { button->ReleaseHold(); });
    // The purchase runs before the sound. An empty `hireHost` would throw std::bad_function_call
    // at the tap, not here.
    upgrade.onClick.Connect([button, buy = std::move(hireHost)] {
        buy();
        button->PlayButtonSFX();
    });
}

} // namespace lumo
