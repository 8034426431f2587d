# Welcome back, the diamond shop, the x3 boost and the reader of the authored reward values.
lumo_add_test(lumo_tests_rewards_welcome
  SOURCES WelcomeBackTest.cpp WelcomeResumeTest.cpp ShopTest.cpp FreeMultiplierTest.cpp RewardRecordsTest.cpp
  DEPS lumo_rewards lumo_tower lumo_popups lumo_services lumo_headless lumo_ui lumo_economy lumo_platform)
