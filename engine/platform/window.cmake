# engine_window: the window and the frame loop (SDL2), with a fake window for tests.
pkg_check_modules(TT_SDL2 REQUIRED IMPORTED_TARGET sdl2)
add_library(engine_window STATIC
  ${CMAKE_CURRENT_LIST_DIR}/frame_loop.cpp
  ${CMAKE_CURRENT_LIST_DIR}/sdl_window.cpp)
target_link_libraries(engine_window PUBLIC engine_core engine_platform PRIVATE PkgConfig::TT_SDL2)
