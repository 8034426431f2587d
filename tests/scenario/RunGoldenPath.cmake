# The golden path, played by lumo-tower itself: the first run on a fresh save folder, then a
# second run an hour of wall-clock time later on the same save. Each run is a script; a run passes
# when the program exits 0 (every expect line held). The dumps of both runs are kept beside the
# save for a person to read, and the save record in them is checked for what the runs must leave.
#   cmake -DTOWER=... -DDATA=... -DWORK=... -DSCRIPTS=... -DSTART=UNIX_SECONDS -P RunGoldenPath.cmake
foreach(var TOWER DATA WORK SCRIPTS START)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "RunGoldenPath.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# The second start is an hour after the first, on the same save.
math(EXPR LATER "${START} + 3600")

function(play run clock)
  execute_process(
    # The runs check the tower, not the guide: with the tutorial finished nothing covers the tower.
    COMMAND ${TOWER} --headless --skip-tutorial --data-dir ${DATA} --save-dir ${WORK}/save --clock ${clock}
            --script ${SCRIPTS}/golden-path-${run}.lumo
    WORKING_DIRECTORY ${WORK}
    RESULT_VARIABLE status
    OUTPUT_VARIABLE out
    ERROR_VARIABLE err)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "golden-path-${run}.lumo failed (exit ${status}):\n${err}${out}")
  endif()
  if(NOT EXISTS ${WORK}/golden-path-${run}.json)
    message(FATAL_ERROR "golden-path-${run}.lumo wrote no dump")
  endif()
endfunction()

# The save record of a run's last dump: the floor of `order`'s level and whether its host works.
function(floor_in_dump run order level_var working_var)
  file(READ ${WORK}/golden-path-${run}.json dump)
  string(JSON count LENGTH "${dump}" state floors)
  math(EXPR last "${count} - 1")
  foreach(i RANGE ${last})
    string(JSON o GET "${dump}" state floors ${i} order)
    if(o EQUAL order)
      string(JSON owned GET "${dump}" state floors ${i} owned)
      string(JSON working GET "${dump}" state floors ${i} host working)
      set(${level_var} ${owned} PARENT_SCOPE)
      set(${working_var} ${working} PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "golden-path-${run}.json: no floor of order ${order} in the save record")
endfunction()

play(1 ${START})
floor_in_dump(1 1 level1 host1)
floor_in_dump(1 2 level2 host2)
if(level1 LESS 2 OR NOT host1 OR level2 LESS 1)
  message(FATAL_ERROR "after the first run floor 1 should be bought up with a working host and floor 2 open; "
                      "the save says floor 1 level ${level1} (host working: ${host1}), floor 2 level ${level2}")
endif()

play(2 ${LATER})
floor_in_dump(2 1 again1 rehost1)
if(NOT again1 EQUAL level1 OR NOT rehost1)
  message(FATAL_ERROR "the second run lost floor 1: level ${again1} (was ${level1}), host working: ${rehost1}")
endif()
message(STATUS "golden path: both runs passed; dumps in ${WORK}")
