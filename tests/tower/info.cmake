lumo_add_test(lumo_tests_tower_info
  SOURCES FloorInfoItemTest.cpp FloorInfoManagerTest.cpp FloorUnlockInfoItemTest.cpp FloorUnlockInfoManagerTest.cpp
          StatisticManagerTest.cpp
  DEPS lumo_tower lumo_economy lumo_ui lumo_scene lumo_platform)
