# The chores game's package, 112.pack in the app's game folder: the source under package/
# (manifest, art) with its sounds made from package/sound_recipes/ by sox.
include(${PROJECT_SOURCE_DIR}/tools/sounds/sounds.cmake)

tt_add_package_with_sounds(chores_package
  SOURCE_DIR ${CMAKE_CURRENT_LIST_DIR}/package
  RECIPE_DIR ${CMAKE_CURRENT_LIST_DIR}/package/sound_recipes
  OUTPUT ${CMAKE_BINARY_DIR}/app/games/112.pack)
