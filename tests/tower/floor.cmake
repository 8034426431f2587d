lumo_add_test(lumo_tests_tower_floor
  SOURCES FloorProductionTest.cpp FloorViewTest.cpp FloorWidgetsTest.cpp
  DEPS lumo_tower lumo_platform)
