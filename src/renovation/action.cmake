# The renovation action, the renovation scene and its two work crews.
set(RENOVATION_ACTION_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/RenovCrewController.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeAnimation.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/PrestigeDebug.cpp)
