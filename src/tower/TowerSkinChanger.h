#pragma once
#include "economy/EconomyServices.h"
#include "economy/PreferenceKeys.h"
#include "platform/scene/Component.h"
#include "tower/TowerSkin.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lumo {

class PreferenceStore;
class TowerManager;

// Picks a tower skin by number from the authored list and hands it to the tower controller; the
// game state service asks it for the skin the ratings earned. One per play scene (Instance()), on
// the tower's object; when it first becomes active it also offers itself to the game state service.
class TowerSkinChanger : public Component, public TowerSkinTarget {
public:
    explicit TowerSkinChanger(PreferenceStore& store);
    ~TowerSkinChanger() override;

    static TowerSkinChanger* Instance();

    void Start() override;

    // Applies skin `id` (an index of towerSkins) and, with `savePref`, stores it under PREF_ACTIVE_SKIN.
    void ChangeSkin(int32_t id, bool savePref) override;
    // The next skin, round to the first after the last; not stored.
    void NextSkin();

    TowerManager* towerManager = nullptr;  // receiver of the chosen skin, set by the scene
    const TowerSkin* pink = nullptr;       // two named skins for the editor; not read
    const TowerSkin* white = nullptr;
    std::vector<TowerSkin> towerSkins;     // every skin; the index is the skin number
    int32_t selectedId = 0;                // the skin in force
    std::string PREF_ACTIVE_SKIN = PreferenceKeys::PREF_ACTIVE_SKIN;

private:
    PreferenceStore& store; // where the chosen number is written (never read back)
    bool towerMissingLogged = false; // the missing tower controller was reported
};

} // namespace lumo
