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

function(play script clock)
  execute_process(
    COMMAND ${TOWER} --headless --data-dir ${DATA} --save-dir ${WORK}/save --clock ${clock}
            --script ${SCRIPTS}/${script}.lumo
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "${script}.lumo failed (exit ${status}):\n${err}${out}")
  endif()
  if(NOT EXISTS ${WORK}/${script}.json)
    message(FATAL_ERROR "${script}.lumo wrote no dump")
  endif()
endfunction()

# A number of the save record in a run's dump.
function(saved script key var)
  file(READ ${WORK}/${script}.json dump)
  string(JSON value GET "${dump}" state ${ARGN} ${key})
  set(${var} ${value} PARENT_SCOPE)
endfunction()

play(golden-path-1 ${START})
play(rewards-1 ${FIRST})
saved(rewards-1 ownedDiamond diamonds)
saved(rewards-1 spinnerTimeRemainings rest)
saved(rewards-1 amount money primaryCurrency)
# The 10 diamonds won were spent in the shop; the wheel rests; the hour of profit was credited.
if(NOT diamonds EQUAL 0 OR rest LESS 3500 OR money LESS 3400000)
  message(FATAL_ERROR "after rewards-1 the save says ${diamonds} diamonds (0 expected), a rest of ${rest} s "
                      "(about 3,600 expected) and Rp${money} (Rp3,4 Juta or more expected)")
endif()

play(rewards-2 ${SECOND})
saved(rewards-2 spinnerTimeRemainings rest2)
saved(rewards-2 amount money2 primaryCurrency)
# Five times the two hours' earnings (Rp25,9 Juta) on top of the first run's money.
if(NOT rest2 EQUAL 0 OR money2 LESS 29000000)
  message(FATAL_ERROR "after rewards-2 the save says a rest of ${rest2} s (0 expected) and Rp${money2} "
                      "(Rp29 Juta or more expected)")
endif()
message(STATUS "rewards: every run passed; dumps in ${WORK}")
