# The drone, its authored values, and the coin showers and star bursts it plays.
set(REWARDS_DRONE_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/DroneManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DroneRecord.cpp
  ${CMAKE_SOURCE_DIR}/src/presentation/ParticleScript.cpp
  ${CMAKE_SOURCE_DIR}/src/presentation/StarBurst.cpp)
