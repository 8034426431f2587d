# The local notifications on the play scene: the scheduler's reminders and notices from a start,
# the economy, the boost panel's advertisement, focus changes and quit.
lumo_add_test(lumo_tests_scenes_notifications SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/PlayNotificationsTest.cpp
  DEPS lumo_scenes lumo_rewards lumo_physics lumo_headless lumo_ui lumo_platform)
