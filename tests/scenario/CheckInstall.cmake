# Installs the build into a scratch prefix, checks that every file the desktop needs is where it
# belongs, then starts the installed program with no data folder named and no LUMO_DATA_DIR: it
# must find its data under the prefix and reach a playable tower.
#   cmake -DBUILD=... -DPREFIX=... -DWORK=... -P CheckInstall.cmake
foreach(var BUILD PREFIX WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "CheckInstall.cmake needs -D${var}=...")
  endif()
endforeach()

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${PREFIX}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (exit ${status}):\n${err}")
endif()

foreach(file
    bin/lumo-tower
    share/lumo-tower/settings.json
    share/lumo-tower/tables/floors.json
    share/lumo-tower/art/startup/logo.svg
    share/lumo-tower/skeletons/studio-figure.json
    share/applications/lumo-tower.desktop
    share/icons/hicolor/scalable/apps/lumo-tower.svg
    share/icons/hicolor/48x48/apps/lumo-tower.png)
  if(NOT EXISTS ${PREFIX}/${file})
    message(FATAL_ERROR "not installed: ${PREFIX}/${file}")
  endif()
endforeach()

# What the desktop reads from the entry.
file(READ ${PREFIX}/share/applications/lumo-tower.desktop entry)
foreach(line "Name=LUMO. Tower" "Exec=lumo-tower" "Icon=lumo-tower" "Categories=Game;Simulation;")
  string(FIND "${entry}" "\n${line}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "lumo-tower.desktop lacks the line ${line}")
  endif()
endforeach()

# The installed program on its own: the play scene comes up with the first floor's free purchase.
file(WRITE ${WORK}/run.lumo "expect-shown play/tower/floor-1/door/firstBuy\nexpect-text play/header/buyAmount/label +1\nquit\n")
set(ENV{LUMO_DATA_DIR} "")
execute_process(COMMAND ${PREFIX}/bin/lumo-tower --headless --save-dir ${WORK}/save --script ${WORK}/run.lumo
                WORKING_DIRECTORY ${WORK}
                RESULT_VARIABLE status OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the installed lumo-tower did not start its game (exit ${status}):\n${err}")
endif()
file(READ ${WORK}/save/lumo-tower.log log)
string(FIND "${log}" "data in ${PREFIX}/share/lumo-tower" at)
if(at EQUAL -1)
  message(FATAL_ERROR "the installed lumo-tower read its data elsewhere; its log:\n${log}")
endif()
message(STATUS "installed layout under ${PREFIX} is complete and the program plays from it")
