# What the scripted runs share: one headless run of lumo-tower on the run's save folder, and a
# value out of the dump its script wrote. Included by the Run*.cmake drivers, which set TOWER, DATA,
# WORK and SCRIPTS.

# Plays SCRIPTS/<script>.lumo at the wall clock `clock`; fails unless every line held and the
# script wrote WORK/<script>.json. The runs check the tower, not the guide: with the tutorial
# finished nothing covers the tower; a third argument WITH_TUTORIAL plays as a new player instead.
function(play script clock)
  set(skip --skip-tutorial)
  if(ARGV2 STREQUAL "WITH_TUTORIAL")
    set(skip)
  endif()
  execute_process(
    COMMAND ${TOWER} --headless ${skip} --data-dir ${DATA} --save-dir ${WORK}/save --clock ${clock}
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

# A value of a run's dump by its JSON path: `state ...` for the save record, `texts PATH` for a
# label's text.
function(dumped script var)
  file(READ ${WORK}/${script}.json dump)
  string(JSON value GET "${dump}" ${ARGN})
  set(${var} "${value}" PARENT_SCOPE)
endfunction()
