# The renovation crews' skeleton: the reader takes it, and its two teams and two work motions are whole.
lumo_add_test(lumo_tests_renovation_art
  SOURCES ${CMAKE_CURRENT_SOURCE_DIR}/CrewSkeletonTest.cpp
  DEPS lumo_skeleton lumo_platform)
