# The floor figures, the bars and the tween presets.
lumo_add_test(lumo_tests_figures
  SOURCES FigureAnimationControllerTest.cpp BarsTest.cpp TweenPresetsTest.cpp
  DEPS lumo_figures lumo_figure lumo_skeleton lumo_ui lumo_tween lumo_scene lumo_platform)
