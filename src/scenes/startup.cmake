# The start-up scenes: the logo and the loading screen.
set(SCENES_STARTUP_SOURCES LogoScene.cpp LoadingScene.cpp)
