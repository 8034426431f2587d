# The pop-up stacks, the back key, the phone's status bar and the start-up scenes' controllers.
lumo_add_library(lumo_popups
  SOURCES PopUpItem.cpp PopUpManager.cpp BackButtonManager.cpp PhoneUIManager.cpp SplashScreenSimple.cpp
          PreloadSceneController.cpp
  DEPS lumo_presentation lumo_economy lumo_ui lumo_scene lumo_platform lumo_services_platform)
