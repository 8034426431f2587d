# What `cmake --install` puts under the prefix for lumo-tower (included by its CMakeLists):
#   bin/lumo-tower
#   share/lumo-tower/                 the contents of data/ (the program looks there, beside bin/)
#   share/applications/lumo-tower.desktop
#   share/icons/hicolor/scalable/apps/lumo-tower.svg, share/icons/hicolor/48x48/apps/lumo-tower.png
include(GNUInstallDirs)

install(TARGETS lumo-tower RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/lumo-tower)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/lumo-tower.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)

# The desktop finds the icon by the name the .desktop entry gives (Icon=lumo-tower).
set(LUMO_ICON_SVG ${CMAKE_SOURCE_DIR}/data/art/app/lumo-tower.svg)
set(LUMO_ICON_PNG ${CMAKE_SOURCE_DIR}/data/art/app/lumo-tower-48.png)
install(FILES ${LUMO_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        RENAME lumo-tower.svg)
install(FILES ${LUMO_ICON_PNG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/48x48/apps
        RENAME lumo-tower.png)
