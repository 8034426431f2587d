# The local notifications of a headless run, read back with lumo-dev: the week's daily reminders
# at 18:00 local time, and due ones shown once by a later launch. TZ fixes the local time: WIB-7
# is seven hours east of UTC in the POSIX form, so no zone database is needed, and the start
# 2026-01-01 09:00 UTC is 16:00 there.
add_test(NAME lumo_scenario_notifications
  COMMAND ${CMAKE_COMMAND}
          -DTOWER=$<TARGET_FILE:lumo-tower> -DDEV=$<TARGET_FILE:lumo-dev> -DDATA=${CMAKE_SOURCE_DIR}/data
          -DWORK=${LUMO_SCENARIO_WORK}/notifications -DSTART=1767258000 -DUTC_OFFSET=25200
          -P ${CMAKE_CURRENT_SOURCE_DIR}/RunNotifications.cmake)
set_tests_properties(lumo_scenario_notifications PROPERTIES
  ENVIRONMENT "${LUMO_SCENARIO_ENV};TZ=WIB-7" TIMEOUT 300)
