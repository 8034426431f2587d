# The renovation, played by lumo-tower itself: the save tool writes a tower with floors at work
# and Rp1,2 x 10^14 earned in this run; renovation-1.lumo renovates with the plain confirm; the tool
# then adds Rp3,5 x 10^15 to the run's money and renovation-2.lumo renovates through the test
# network's advertisement. A run passes when the program exits 0 (every expect line held); the save
# record and the texts of each dump are checked for what the runs must leave.
#   cmake -DTOWER=... -DSAVE_TOOL=... -DDATA=... -DWORK=... -DSCRIPTS=... -DSTART=UNIX_SECONDS -P RunRenovation.cmake
foreach(var TOWER SAVE_TOOL DATA WORK SCRIPTS START)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunRenovation.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
math(EXPR FIRST "${START} + 60")
math(EXPR TOOL_AGAIN "${FIRST} + 600")
math(EXPR SECOND "${TOOL_AGAIN} + 60")

function(save_tool clock)
  execute_process(
    COMMAND ${SAVE_TOOL} --save-dir ${WORK}/save --data-dir ${DATA} --clock ${clock} ${ARGN}
    RESULT_VARIABLE status
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "the save tool failed (exit ${status}): ${err}")
  endif()
endfunction()

include(${CMAKE_CURRENT_LIST_DIR}/ScenarioRun.cmake)


# Whole stars, as the header writes them.
function(whole number var)
  string(REGEX REPLACE "\\..*$" "" integer "${number}")
  set(${var} ${integer} PARENT_SCOPE)
endfunction()

save_tool(${START} --money 1.2e14 --floor 1=30 --floor 2=10)
play(renovation-1 ${FIRST})
dumped(renovation-1 stars state currentRatings)
dumped(renovation-1 prestiges state totalPrestige)
dumped(renovation-1 money state primaryCurrency totalAmount)
dumped(renovation-1 header texts play/header/rating/text)
whole(${stars} stars1)
# 51.96 stars, no bonus; the run's money is gone into the finished runs' total.
if(NOT stars1 EQUAL 51 OR NOT prestiges EQUAL 1 OR NOT money EQUAL 0 OR NOT header STREQUAL "RATING\n51")
  message(FATAL_ERROR "after renovation-1 the save says ${stars} stars (51.96 expected), ${prestiges} renovations "
                      "(1 expected) and Rp${money} this run (0 expected); the header reads \"${header}\"")
endif()

save_tool(${TOOL_AGAIN} --money 3.5e15)
play(renovation-2 ${SECOND})
dumped(renovation-2 stars2 state currentRatings)
dumped(renovation-2 bonus state lifetimeRatingBonus)
dumped(renovation-2 header2 texts play/header/rating/text)
whole(${stars2} whole2)
whole(${bonus} bonus2)
# 51.96 + 2 x 233.43 = 518.83 stars, of which 233.43 are the advertisement's bonus.
if(NOT whole2 EQUAL 518 OR NOT bonus2 EQUAL 233 OR NOT header2 STREQUAL "RATING\n518")
  message(FATAL_ERROR "after renovation-2 the save says ${stars2} stars (518.83 expected) with a bonus of "
                      "${bonus} (233.43 expected); the header reads \"${header2}\"")
endif()
message(STATUS "renovation: every run passed; dumps in ${WORK}")
