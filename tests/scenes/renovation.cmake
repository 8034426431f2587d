# The renovation on the play scene, with the test ad network for the advertisement confirm.
if(TARGET lumo_renovation)
  lumo_add_test(lumo_tests_scenes_renovation SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PlayRenovationTest.cpp
    DEPS lumo_scenes lumo_renovation lumo_rewards lumo_physics lumo_headless lumo_audio lumo_ui lumo_platform)
endif()
