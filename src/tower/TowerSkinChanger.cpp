/*
 * Keeps the number of the skin in force and passes the matching record from the authored list to
 * the tower controller. Start registers the object as the scene's instance and as the game state
 * service's skin target, and the destructor withdraws both. Every change goes through ChangeSkin,
 * which checks the number before anything is altered.
 */
#include "tower/TowerSkinChanger.h"

#include "economy/DataManager.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "tower/Helpers.h"
#include "tower/TowerManager.h"

namespace lumo {
namespace {

TowerSkinChanger* gInstance = nullptr;

} // namespace

TowerSkinChanger::TowerSkinChanger(PreferenceStore& preferenceStore) : store(preferenceStore) {}

TowerSkinChanger::~TowerSkinChanger() {
    if (gInstance == this) gInstance = nullptr;
    // The game state service may outlive the scene part that holds us.
    if (DataManager* dm = DataManager::Instance(); dm != nullptr && dm->services.skinChanger == this) {
        dm->services.skinChanger = nullptr;
    }
}

TowerSkinChanger* TowerSkinChanger::Instance() { return gInstance; }

void TowerSkinChanger::Start() {
    if (gInstance == nullptr) gInstance = this;
    // The service's skin routine waits for a changer; a scene that bound one already keeps it.
    if (DataManager* dm = DataManager::Instance(); dm != nullptr && dm->services.skinChanger == nullptr) {
        dm->services.skinChanger = this;
    }
}

void TowerSkinChanger::ChangeSkin(int32_t id, bool savePref) {
    Log::Info("==Change Tower Skin");
    // The sign is tested first, since a negative id cast to size_t would become a huge number.
    if (id < 0 || static_cast<size_t>(id) >= towerSkins.size()) {
        Log::Warning("TowerSkinChanger: no skin " + std::to_string(id) + " among " +
                     std::to_string(towerSkins.size()));
        return;
    }
    selectedId = id;
    // The tower gets a pointer into towerSkins, so resizing the list later would invalidate it.
    if (TowerManager* tower = Helpers::BoundTower(towerManager, towerMissingLogged, "TowerSkinChanger")) tower->ChangeSkin(&towerSkins[static_cast<size_t>(id)]);
    if (savePref) store.SetInt(PREF_ACTIVE_SKIN, id);
}

void TowerSkinChanger::NextSkin() {
    // With three skins last is 2, so 2 wraps to 0. An empty list gives -1, and ChangeSkin then
    // rejects 0.
    const int32_t last = static_cast<int32_t>(towerSkins.size()) - 1;
    ChangeSkin(selectedId >= last ? 0 : selectedId + 1, false);
}

} // namespace lumo
