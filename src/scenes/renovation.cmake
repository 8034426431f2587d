# The renovation on the play screen: its screen and notices, its scene, and their wiring.
set(SCENES_RENOVATION_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/PlayRenovation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PlayRenovationScene.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PlayRenovationWiring.cpp)
