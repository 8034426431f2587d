# The local notifications as lumo-tower leaves them for the desktop: a one-line script on a fresh
# save, then `lumo-dev notifications` must list the seven daily reminders (ids 0-6) at 18:00 local
# time on the seven days after the start. A second launch two days and three hours later finds
# two reminders that fell due hours before it: both are dropped as out of date, none is shown, and
# the start plans the week again from its own day.
#   cmake -DTOWER=... -DDEV=... -DDATA=... -DWORK=... -DSTART=UNIX_SECONDS -DUTC_OFFSET=SECONDS
#         -P RunNotifications.cmake
# UTC_OFFSET is the local time zone of the test's TZ, in seconds east of UTC.
foreach(var TOWER DEV DATA WORK START UTC_OFFSET)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunNotifications.cmake needs -D${var}=...")
  endif()
endforeach()

set(DAY 86400)
set(TITLE "Profit LUMO. Tower menunggumu")
set(TEXT "Ambil profit yang dikumpulkan!")
set(CHANNEL "LUMO. Tower Profit")

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/notifications.lumo "wait 1\n")

function(pad2 value var)
  if(value LESS 10)
    set(value "0${value}")
  endif()
  set(${var} ${value} PARENT_SCOPE)
endfunction()

# UTC seconds as lumo-dev writes them: 2026-01-02T11:00:00Z (civil date from days since 1970).
function(iso_utc seconds var)
  math(EXPR days "${seconds} / ${DAY}")
  math(EXPR rest "${seconds} % ${DAY}")
  math(EXPR z "${days} + 719468")
  math(EXPR era "${z} / 146097")
  math(EXPR doe "${z} - ${era} * 146097")
  math(EXPR yoe "(${doe} - ${doe} / 1460 + ${doe} / 36524 - ${doe} / 146096) / 365")
  math(EXPR doy "${doe} - (365 * ${yoe} + ${yoe} / 4 - ${yoe} / 100)")
  math(EXPR mp "(5 * ${doy} + 2) / 153")
  math(EXPR d "${doy} - (153 * ${mp} + 2) / 5 + 1")
  if(mp LESS 10)
    math(EXPR m "${mp} + 3")
  else()
    math(EXPR m "${mp} - 9")
  endif()
  math(EXPR y "${yoe} + ${era} * 400")
  if(m LESS_EQUAL 2)
    math(EXPR y "${y} + 1")
  endif()
  math(EXPR hh "${rest} / 3600")
  math(EXPR mm "${rest} % 3600 / 60")
  math(EXPR ss "${rest} % 60")
  foreach(part m d hh mm ss)
    pad2(${${part}} ${part})
  endforeach()
  set(${var} "${y}-${m}-${d}T${hh}:${mm}:${ss}Z" PARENT_SCOPE)
endfunction()

# The listing expected after a start at `start`: reminder k at 18:00 local, k + 1 days after the
# start's local day.
function(expected_listing start var)
  math(EXPR localDay "(${start} + ${UTC_OFFSET}) / ${DAY}")
  set(listing "")
  foreach(k RANGE 0 6)
    math(EXPR due "(${localDay} + ${k} + 1) * ${DAY} + 18 * 3600 - ${UTC_OFFSET}")
    iso_utc(${due} when)
    string(APPEND listing "${k}\t${when}\t${TITLE}\t${TEXT}\t${CHANNEL}\n")
  endforeach()
  set(${var} "${listing}" PARENT_SCOPE)
endfunction()

function(play clock)
  execute_process(
    # The runs check the tower, not the guide: with the tutorial finished nothing covers the tower.
    COMMAND ${TOWER} --headless --skip-tutorial --data-dir ${DATA} --save-dir ${WORK}/save --clock ${clock}
            --script ${WORK}/notifications.lumo
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lumo-tower at --clock ${clock} failed (exit ${status}):\n${err}${out}")
  endif()
endfunction()

function(check_listing start label)
  execute_process(
    COMMAND ${DEV} notifications --save-dir ${WORK}/save
    RESULT_VARIABLE status
    OUTPUT_VARIABLE listing
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "lumo-dev notifications failed (exit ${status}):\n${err}")
  endif()
  expected_listing(${start} want)
  if(NOT listing STREQUAL want)
    message(FATAL_ERROR "after ${label} the pending notifications are:\n${listing}\nexpected:\n${want}")
  endif()
endfunction()

# How often the log says notification `id` was shown.
function(times_shown id var)
  file(STRINGS ${WORK}/save/lumo-tower.log lines REGEX "^Notification ${id} due: ")
  list(LENGTH lines count)
  set(${var} ${count} PARENT_SCOPE)
endfunction()

play(${START})
check_listing(${START} "the first launch")

math(EXPR LATER "${START} + 2 * ${DAY} + 3 * 3600")
play(${LATER})
check_listing(${LATER} "the second launch")
# From a start between 15:00 and 21:00 local, START + 2 days + 3 h lies after the first two
# evenings of the first week and before the third: those two fell due hours before this launch,
# so they are dropped at start and never shown, and the third is still to come.
file(STRINGS ${WORK}/save/lumo-tower.log dropped
     REGEX "Dropped 2 notification\\(s\\) that fell due while the game was closed")
if(NOT dropped)
  message(FATAL_ERROR "the second launch does not log that it dropped the two past reminders")
endif()
foreach(id_count "0;0" "1;0" "2;0")
  list(GET id_count 0 id)
  list(GET id_count 1 want)
  times_shown(${id} count)
  if(NOT count EQUAL want)
    message(FATAL_ERROR "the log shows notification ${id} ${count} times (${want} expected)")
  endif()
endforeach()
