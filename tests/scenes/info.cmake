lumo_add_test(lumo_tests_scenes_info
  SOURCES InfoPanelSceneTest.cpp
  DEPS lumo_scenes lumo_tower lumo_presentation lumo_economy lumo_ui lumo_scene lumo_platform)
