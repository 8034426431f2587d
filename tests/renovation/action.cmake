# The renovation action, the renovation scene and its two work crews.
lumo_add_test(lumo_tests_renovation_action
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/RenovCrewControllerTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeAnimationTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeDebugTest.cpp
          ${CMAKE_SOURCE_DIR}/tests/economy/EconomyFixture.cpp
  DEPS lumo_renovation lumo_rewards lumo_tower lumo_economy lumo_figure lumo_skeleton lumo_ui lumo_tween lumo_scene
       lumo_platform)
