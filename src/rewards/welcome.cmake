# Welcome back, the diamond shop and the x3 boost, and the reader of the authored reward values.
set(REWARDS_WELCOME_SOURCES
  ${CMAKE_CURRENT_SOURCE_DIR}/WelcomeBackUIManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/DiamondManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ShopManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/ProfitShopItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/MultiplierShopItem.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/FreeMultiplierManager.cpp
  ${CMAKE_CURRENT_SOURCE_DIR}/RewardRecords.cpp)
