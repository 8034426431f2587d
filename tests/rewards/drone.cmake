# The drone, its authored values, the coin showers and the star burst.
lumo_add_test(lumo_tests_rewards_drone
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/DroneManagerTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/ParticleScriptTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/DroneRecordTest.cpp
          ${CMAKE_SOURCE_DIR}/tests/economy/EconomyFixture.cpp
  DEPS lumo_rewards lumo_headless lumo_ui lumo_economy lumo_platform)
