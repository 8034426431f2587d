# Welcome back, the diamond shop and the x3 boost, the reader of the authored reward values, and
# the file reading the drone's and the wheel's records share with it.
set(REWARDS_WELCOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/WelcomeBackUIManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DiamondManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ShopManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProfitShopItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MultiplierShopItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FreeMultiplierManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RewardRecords.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RecordReading.cpp)
