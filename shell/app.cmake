# The app itself, written beside its files in the build tree (build/app/).
include(GNUInstallDirs)
add_executable(tidytown ${CMAKE_CURRENT_SOURCE_DIR}/app_main.cpp)
target_link_libraries(tidytown PRIVATE shell_core engine_window engine_package engine_render
  engine_motion games_all)
set_target_properties(tidytown PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/app)
# Installed, the app's files are in the data folder, found from the program's own folder.
file(RELATIVE_PATH tt_installed_data /${CMAKE_INSTALL_BINDIR} /${CMAKE_INSTALL_DATADIR}/tidytown)
target_compile_definitions(tidytown PRIVATE TT_VERSION="${PROJECT_VERSION}"
  TT_INSTALLED_DATA="${tt_installed_data}")
add_dependencies(tidytown shell_assets shell_package game_packages)

# cmake --install: the program, its files, a desktop entry with its icon, and the manual page.
install(TARGETS tidytown RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
foreach(folder image_background image_main shell games)
  install(DIRECTORY ${CMAKE_BINARY_DIR}/app/${folder} DESTINATION ${CMAKE_INSTALL_DATADIR}/tidytown)
endforeach()
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/tidytown.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/assets/desktop/tidytown.svg
  DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
install(FILES ${PROJECT_SOURCE_DIR}/docs/tidytown.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
