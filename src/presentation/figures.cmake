# Floor figures and bars, and the tween presets the layout attaches to objects.
lumo_add_library(lumo_figures
  SOURCES FigureAnimationController.cpp SplitBar.cpp SlidingImageFilledBar.cpp AnimatePreset.cpp AnimateManager.cpp
          AnimateUIManager.cpp
  DEPS lumo_presentation lumo_figure lumo_skeleton lumo_ui lumo_tween lumo_scene lumo_platform)
