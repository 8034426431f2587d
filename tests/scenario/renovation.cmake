# The renovation, played by lumo-tower itself from saves the save tool writes: a plain renovation,
# then one through the test network's advertisement.
add_executable(lumo_test_save_tool ${CMAKE_CURRENT_SOURCE_DIR}/SaveTool.cpp)
target_link_libraries(lumo_test_save_tool PRIVATE lumo_economy lumo_platform lumo_warnings)
target_include_directories(lumo_test_save_tool PRIVATE ${CMAKE_SOURCE_DIR}/src)

add_test(NAME lumo_scenario_renovation
  COMMAND ${CMAKE_COMMAND}
          -DTOWER=$<TARGET_FILE:lumo-tower> -DSAVE_TOOL=$<TARGET_FILE:lumo_test_save_tool>
          -DDATA=${CMAKE_SOURCE_DIR}/data -DWORK=${LUMO_SCENARIO_WORK}/renovation
          -DSCRIPTS=${CMAKE_CURRENT_SOURCE_DIR} -DSTART=1767258000
          -P ${CMAKE_CURRENT_SOURCE_DIR}/RunRenovation.cmake)
set_tests_properties(lumo_scenario_renovation PROPERTIES ENVIRONMENT "${LUMO_SCENARIO_ENV}" TIMEOUT 300)
