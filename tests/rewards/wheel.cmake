# The lucky wheel: the draw, the spin on the physics world, the rest, the prizes, the advertisement
# that earns a spin, the back key's calls and the authored slices.
lumo_add_test(lumo_tests_rewards_wheel
  SOURCES SpinnerManagerTest.cpp WheelRecordTest.cpp
  DEPS lumo_rewards lumo_services lumo_services_platform lumo_popups lumo_headless lumo_physics lumo_ui
       lumo_economy lumo_platform)
