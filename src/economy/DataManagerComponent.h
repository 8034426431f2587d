#pragma once
#include "economy/DataManager.h"
#include "economy/GameData.h"
#include "platform/scene/Component.h"

#include <memory>

namespace lumo {

class Clock;
class PreferenceStore;

// Puts the game state service into a scene: it owns the authored records and the DataManager
// built on them, runs the load when the scene starts it (so it must be the first component the
// scene lists), adds every frame to the play time and applies a pending tower skin. When the
// component is destroyed the DataManager goes with it and DataManager::Instance() is cleared,
// so a scene can be built and torn down many times in one process. On the play scene's services
// object.
class DataManagerComponent : public Component {
public:
    DataManagerComponent(PreferenceStore& store, const Clock& clock, GameData data);
    ~DataManagerComponent() override;

    // Null once the component has been destroyed.
    DataManager* manager() const { return dataManager.get(); }
    const RecordSet& records() const { return game.records; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    GameData game;                             // the records the save record points at; outlive the manager
    std::unique_ptr<DataManager> dataManager;  // bound to game.records
};

} // namespace lumo
