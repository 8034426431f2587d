# The renovation screen: its track, texts, confirmation panel, advertisement flow and the stand-in warning.
lumo_add_test(lumo_tests_renovation_screen
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/ScreenFixture.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeManagerTest.cpp
          ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeMarkerTest.cpp
          ${CMAKE_SOURCE_DIR}/tests/economy/EconomyFixture.cpp
  DEPS lumo_renovation lumo_popups lumo_presentation lumo_notation lumo_economy lumo_ui lumo_scene lumo_platform)
