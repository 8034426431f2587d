# The pop-up stacks, the back key, the phone's status bar and the start-up scenes. The start-up
# scene recipes are compiled in here too, so they are tested without the rest of the scenes.
lumo_add_test(lumo_tests_popups
  SOURCES PopUpStackTest.cpp BackKeyTest.cpp PhoneUITest.cpp StartupScenesTest.cpp SceneListTest.cpp
          ${CMAKE_SOURCE_DIR}/src/scenes/LogoScene.cpp ${CMAKE_SOURCE_DIR}/src/scenes/LoadingScene.cpp
  DEPS lumo_popups lumo_ui lumo_scene lumo_services_platform lumo_platform)
