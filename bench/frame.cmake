# The app's frames on the real packages, and the packages' loads.
tt_add_bench(frame_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/frame_bench.cpp
  LIBS shell_core engine_render engine_package engine_motion engine_testing games_all)
target_compile_definitions(frame_bench PRIVATE TT_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(frame_bench tidytown)
# Start to first frame of the real app under a display.
add_executable(first_frame_bench ${CMAKE_CURRENT_LIST_DIR}/first_frame_bench.cpp)
target_compile_definitions(first_frame_bench PRIVATE TT_BUILD_DIR="${CMAKE_BINARY_DIR}")
add_dependencies(first_frame_bench tidytown)
