/*
 * Ties a DataManager to a component's life: the constructor builds it and binds the records, Start
 * loads the game, and Update feeds it frame time until OnDestroy releases it.
 */
#include "economy/DataManagerComponent.h"

#include "platform/scene/Time.h"

namespace lumo {

DataManagerComponent::DataManagerComponent(PreferenceStore& store, const Clock& clock, GameData data)
    : game(std::move(data)), dataManager(std::make_unique<DataManager>(store, clock, game.tables)) {
    // Binding comes before Start, because the load works on the floors reached through the save
    // record.
    game.records.BindTo(dataManager->localSave);
}

// The manager points into the records, so it goes first.
DataManagerComponent::~DataManagerComponent() { dataManager.reset(); }

void DataManagerComponent::Start() {
    if (dataManager) dataManager->Start();
}

void DataManagerComponent::Update() {
    if (!dataManager) return;
    dataManager->StepPlayTime(time().deltaTime);
    if (dataManager->skinRoutinePending()) dataManager->StepSkinRoutine();
}

void DataManagerComponent::OnDestroy() { dataManager.reset(); }

} // namespace lumo
