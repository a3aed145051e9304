# Sounds made by the build from recipes (see make_sound.sh), and packages whose sounds are made
# that way.
include_guard(GLOBAL)

# Cache entries, so that every directory that uses the functions sees them, not only the first
# that included this file.
set(TT_MAKE_SOUND ${CMAKE_CURRENT_LIST_DIR}/make_sound.sh CACHE INTERNAL "")
set(TT_STAGE_PACKAGE ${CMAKE_CURRENT_LIST_DIR}/stage_package.cmake CACHE INTERNAL "")

# tt_make_sounds(<out var> OUTPUT_DIR <folder> RECIPES <name.sox>...)
# One Ogg Vorbis file <folder>/<name>.ogg per recipe; <out var> receives their paths.
function(tt_make_sounds out_var)
  cmake_parse_arguments(S "" "OUTPUT_DIR" "RECIPES" ${ARGN})
  if(NOT S_OUTPUT_DIR)
    message(FATAL_ERROR "tt_make_sounds: OUTPUT_DIR is required")
  endif()
  find_program(TT_SOX sox REQUIRED)
  set(outputs "")
  foreach(recipe ${S_RECIPES})
    get_filename_component(recipe "${recipe}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    get_filename_component(name "${recipe}" NAME_WE)
    set(out ${S_OUTPUT_DIR}/${name}.ogg)
    add_custom_command(
      OUTPUT ${out}
      COMMAND ${TT_MAKE_SOUND} ${recipe} ${out} ${TT_SOX}
      DEPENDS ${recipe} ${TT_MAKE_SOUND}
      COMMENT "Making sound ${name}.ogg"
      VERBATIM)
    list(APPEND outputs ${out})
  endforeach()
  set(${out_var} ${outputs} PARENT_SCOPE)
endfunction()

# tt_add_package_with_sounds(<target> SOURCE_DIR <folder> RECIPE_DIR <folder> OUTPUT <file.pack>)
# Packs a package source whose sounds are made from the recipes (*.sox) in RECIPE_DIR: the
# manifest files and the art are copied with the made sounds into a folder of the build tree,
# which the packer checks whole and packs. Builds with `all`.
function(tt_add_package_with_sounds target)
  cmake_parse_arguments(P "" "SOURCE_DIR;RECIPE_DIR;OUTPUT" "" ${ARGN})
  if(NOT P_SOURCE_DIR OR NOT P_RECIPE_DIR OR NOT P_OUTPUT)
    message(FATAL_ERROR "tt_add_package_with_sounds(${target}): SOURCE_DIR, RECIPE_DIR and OUTPUT are required")
  endif()
  get_filename_component(source_dir "${P_SOURCE_DIR}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(recipe_dir "${P_RECIPE_DIR}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output "${P_OUTPUT}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  get_filename_component(output_dir "${output}" DIRECTORY)
  set(stage ${CMAKE_CURRENT_BINARY_DIR}/${target}_stage)

  file(GLOB recipes CONFIGURE_DEPENDS ${recipe_dir}/*.sox)
  tt_make_sounds(sounds OUTPUT_DIR ${stage}/sounds RECIPES ${recipes})

  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS ${source_dir}/*.txt ${source_dir}/art/*)
  set(stamp ${stage}/.staged)
  add_custom_command(
    OUTPUT ${stamp}
    COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${source_dir} -DSTAGE_DIR=${stage} -P ${TT_STAGE_PACKAGE}
    COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
    DEPENDS ${inputs} ${TT_STAGE_PACKAGE}
    COMMENT "Staging the package source of ${target}"
    VERBATIM)

  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:packer> build ${stage} ${output}
    DEPENDS packer ${stamp} ${sounds}
    COMMENT "Packing ${target} into ${output}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${output})
endfunction()
