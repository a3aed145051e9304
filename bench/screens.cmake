# The screens benchmark: the games' tests that render screens, built again with
# TT_SCREEN_BENCH so that every screen they reach is timed (bench/screen_timer.h), and
# bench/screens.sh to run them all. Only with the tests built.
set(tt_screen_tests hotel_tests hotel_level1_tests hotel_page2_tests chores_tests
  chores_laundry_tests chores_kitchen_tests chores_bedroom_tests park_tests park_level1_tests
  park_level2_tests activities_tests activities_level1_tests activities_level2_tests
  activities_level3_tests)
set(tt_screen_benches)
foreach(test ${tt_screen_tests})
  if(NOT TARGET ${test})
    continue()
  endif()
  get_target_property(dir ${test} SOURCE_DIR)
  get_target_property(sources ${test} SOURCES)
  get_target_property(libs ${test} LINK_LIBRARIES)
  list(TRANSFORM sources PREPEND ${dir}/)
  set(bench screens_${test})
  add_executable(${bench} ${sources})
  target_link_libraries(${bench} PRIVATE ${libs} shell_core engine_render engine_testing games_all)
  target_compile_definitions(${bench} PRIVATE TT_SCREEN_BENCH TT_SOURCE_DIR="${PROJECT_SOURCE_DIR}"
    TT_BUILD_DIR="${PROJECT_BINARY_DIR}")
  add_dependencies(${bench} tidytown)
  list(APPEND tt_screen_benches ${bench})
endforeach()
