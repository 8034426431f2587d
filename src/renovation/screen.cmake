# The renovation screen's components.
set(RENOVATION_SCREEN_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/RatingDisplay.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeMarker.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SpecialTutorialStandIn.cpp)
