# The app itself, written beside its files in the build tree (build/app/).
add_executable(tidytown ${CMAKE_CURRENT_SOURCE_DIR}/app_main.cpp)
target_link_libraries(tidytown PRIVATE shell_core engine_window engine_package engine_render
  engine_motion games_all)
set_target_properties(tidytown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
add_dependencies(tidytown shell_assets shell_package)
