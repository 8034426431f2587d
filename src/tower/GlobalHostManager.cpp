/*
 * Keeps the roof's host figure, its hire button and the roof pictures in step with the host
 * record. Each frame Update re-applies the figure's skin, refreshes the hire button and shows or
 * hides the figure. HireHost hands the purchase to FloorCycle and then repeats the parts of that
 * refresh which should show at once.
 */
#include "tower/GlobalHostManager.h"

#include "economy/FloorCycle.h"
#include "economy/FloorHost.h"
#include "economy/Multiplier.h"
#include "platform/scene/SceneObject.h"
#include "platform/ui/Image.h"
#include "presentation/FigureAnimationController.h"
#include "presentation/SfxManager.h"
#include "tower/Helpers.h"
#include "tower/HireGlobalHostButton.h"
#include "tower/TowerManager.h"
#include "tower/TowerSkin.h"

namespace lumo {
namespace {

// The global host always wears the roof host's outfit.
constexpr const char* kGlobalHostSkin = "host-0";

bool Unlocked(const FloorHost* host) { return host != nullptr && host->unlocked(); }

// Swaps a skinned picture, keeping its on-screen scale.
void Reskin(Image* image, const std::string& picture) {
    if (image == nullptr || picture.empty()) return;
    // The box is resized before the sprite changes, because GetSkinImageSize measures against the
    // picture still shown: a 200 wide box going from a 100 wide to a 150 wide picture becomes 300.
    // After the swap both sizes would be equal and the box would not change.
    Helpers::SetBoxSize(image->object(), Helpers::GetSkinImageSize(*image, picture));
    image->SetSprite(picture);
}

} // namespace

void GlobalHostManager::Start() {
    // A hidden figure cannot start its routines, so it is shown first.
    ShowFigure();
    if (Unlocked(globalHost) && host != nullptr) host->StartHostAnimation();
}

void GlobalHostManager::Update() {
    if (host != nullptr) host->SetFigureSkin(kGlobalHostSkin);
    UpdateHireHostButton();
    ShowFigure();
}

void GlobalHostManager::HireHost() {
    if (globalHost == nullptr || !globalHost->canLevelUp()) return;
    const FloorHostUpgrade* upgrade = globalHost->GetNextUpgrade();
    if (upgrade != nullptr && upgrade->targetFloors.has_value()) {
        // Announced before the hire below, so the pop-ups show the upgrade being bought.
        if (TowerManager* tower = Tower()) tower->ShowMultiplierPopUpOnFloors(*upgrade->targetFloors, *upgrade);
    }
    FloorCycle::HireGlobalHost(*globalHost);
    // Shown before its animation starts: a hidden figure cannot start its routines.
    ShowFigure();
    UpdateHostAnimation();
    if (SfxManager* sfx = SfxManager::Instance()) sfx->PlayCoinSfx();
    UpdateHireHostButton();
}

void GlobalHostManager::UpdateHireHostButton() {
    if (hireHostButton == nullptr) return;
    hireHostButton->object().SetActive(globalHostHireable);
    hireHostButton->UpdateButtons();
}

void GlobalHostManager::UpdateHostAnimation() {
    // A figure already animating is left alone, so levelling up an unlocked host does not restart
    // it.
    if (host != nullptr && Unlocked(globalHost) && !host->isAnimating) host->StartHostAnimation();
}

void GlobalHostManager::SetSkin(const TowerSkin* skin) {
    // The tower's selected skin wins over the argument, which counts only without a tower or a
    // selection.
    if (const TowerManager* tower = Tower(); tower != nullptr && tower->selectedSkin != nullptr) {
        skin = tower->selectedSkin;
    }
    if (skin == nullptr) return;
    Reskin(roof, skin->rooftop);
    Reskin(fence, skin->fence);
    if (host != nullptr) {
        // The figure takes only its height from the skin and keeps its own x; the fence takes both
        // coordinates.
        SceneObject& figure = host->object();
        if (RectTransform* box = figure.rect()) {
            box->anchoredPosition.y = skin->hostPosition.y;
        } else {
            const Vector3 at = figure.localPosition();
            figure.SetLocalPosition({at.x, skin->hostPosition.y, at.z});
        }
    }
    if (fence != nullptr) {
        if (RectTransform* box = fence->object().rect()) box->anchoredPosition = skin->hostPosition;
    }
}

TowerManager* GlobalHostManager::Tower() const {
    return Helpers::BoundTower(towerManager, towerMissingLogged, "GlobalHostManager");
}

void GlobalHostManager::ShowFigure() {
    if (host != nullptr) host->SetActive(Unlocked(globalHost));
}

} // namespace lumo
