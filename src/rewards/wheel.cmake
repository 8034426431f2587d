# The lucky wheel: its controller, slices, pointer and authored slices.
set(REWARDS_WHEEL_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/SpinnerManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SpinRewardItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/SpinRewardPin.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/WheelRecord.cpp)
