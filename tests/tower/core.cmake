# The tower controller, skins, the lobby, the global host and the hire buttons.
lumo_add_test(lumo_tests_tower_core
  SOURCES TowerManagerTest.cpp TowerSkinTest.cpp HireButtonTest.cpp
  DEPS lumo_tower lumo_headless lumo_ui lumo_economy lumo_platform)
