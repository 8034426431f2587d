# The rewards, played by lumo-tower itself on the tower the golden path builds: golden-path-1.lumo
# makes the save, rewards-1.lumo comes back twenty minutes later (welcome back, a wheel spin earned
# through the test ad network, the prize, a shop purchase), rewards-2.lumo two hours after that
# (welcome back x5 through an advertisement). A run passes when the program exits 0 (every expect
# line held); the save record of each dump is checked for what the runs must leave.
#   cmake -DTOWER=... -DDATA=... -DWORK=... -DSCRIPTS=... -DSTART=UNIX_SECONDS -P RunRewards.cmake
foreach(var TOWER DATA WORK SCRIPTS START)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunRewards.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The draws of a run follow its start time; these starts are the ones the scripts' lines are worked
# out for.
math(EXPR FIRST "${START} + 1200")
math(EXPR SECOND "${FIRST} + 7200")

include(${CMAKE_CURRENT_LIST_DIR}/ScenarioRun.cmake)

play(golden-path-1 ${START})
play(rewards-1 ${FIRST})
dumped(rewards-1 diamonds state ownedDiamond)
dumped(rewards-1 rest state spinnerTimeRemainings)
dumped(rewards-1 money state primaryCurrency amount)
# The 10 diamonds won were spent in the shop; the wheel rests; the hour of profit was credited.
if(NOT diamonds EQUAL 0 OR rest LESS 3500 OR money LESS 3400000)
  message(FATAL_ERROR "after rewards-1 the save says ${diamonds} diamonds (0 expected), a rest of ${rest} s "
                      "(about 3,600 expected) and Rp${money} (Rp3,4 Juta or more expected)")
endif()

play(rewards-2 ${SECOND})
dumped(rewards-2 rest2 state spinnerTimeRemainings)
dumped(rewards-2 money2 state primaryCurrency amount)
# Five times the two hours' earnings (Rp25,9 Juta) on top of the first run's money.
if(NOT rest2 EQUAL 0 OR money2 LESS 29000000)
  message(FATAL_ERROR "after rewards-2 the save says a rest of ${rest2} s (0 expected) and Rp${money2} "
                      "(Rp29 Juta or more expected)")
endif()
message(STATUS "rewards: every run passed; dumps in ${WORK}")
