# The tower controller, skins, the lobby, the global host and the hire buttons.
set(TOWER_CORE_SOURCES TowerManager.cpp TowerSkinChanger.cpp TowerSkinRecords.cpp BaseManager.cpp GlobalHostManager.cpp HireButtonFaces.cpp HireHostButton.cpp HireGlobalHostButton.cpp Helpers.cpp)
