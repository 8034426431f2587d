set(TOWER_FLOOR_SOURCES FloorManager.cpp SlidingDoorController.cpp ArrowMarquee.cpp SpriteSwitcher.cpp)
