set(SCENES_INFO_SOURCES InfoPanelScene.cpp)
