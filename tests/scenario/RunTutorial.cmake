# The tutorial, played by lumo-tower itself as a new player meets it (tutorial.lumo checks every
# line the guide says); the run passes when the program exits 0, and its dump must hold the
# finished step, the one renovation and the tutorial's fifty stars.
#   cmake -DTOWER=... -DDATA=... -DWORK=... -DSCRIPTS=... -DSTART=UNIX_SECONDS -P RunTutorial.cmake
foreach(var TOWER DATA WORK SCRIPTS START)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunTutorial.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
include(${CMAKE_CURRENT_LIST_DIR}/ScenarioRun.cmake)

play(tutorial ${START} WITH_TUTORIAL)

function(expect_dumped want)
  dumped(tutorial got ${ARGN})
  if(NOT got STREQUAL want)
    string(REPLACE ";" " " where "${ARGN}")
    message(FATAL_ERROR "tutorial.json: ${where} is ${got}, expected ${want}")
  endif()
endfunction()

expect_dumped(37 tutorState)
expect_dumped(1 state totalPrestige)
expect_dumped(50.0 state currentRatings)
message(STATUS "tutorial: every step presented, stored step 37, one renovation of 50 stars")
