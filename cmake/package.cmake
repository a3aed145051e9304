# tt_add_package(<name> SOURCE_DIR <folder> OUTPUT <file.pack>
#                [SOUNDS_DIR <folder>] [DEPENDS <targets or files>...])
# Builds a package file from a package source folder with the packer, which checks the package
# whole first and fails the build on any fault. SOUNDS_DIR is a folder of sounds that stands for
# the source's sounds/ (sounds the build makes, for instance); DEPENDS names what makes them.
# A target <name>_package builds the package with `all`.
function(tt_add_package name)
  cmake_parse_arguments(P "" "SOURCE_DIR;OUTPUT;SOUNDS_DIR" "DEPENDS" ${ARGN})
  if(NOT P_SOURCE_DIR OR NOT P_OUTPUT)
    message(FATAL_ERROR "tt_add_package(${name}): SOURCE_DIR and OUTPUT are required")
  endif()
  get_filename_component(source_dir "${P_SOURCE_DIR}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output "${P_OUTPUT}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
    ${source_dir}/*.txt ${source_dir}/art/* ${source_dir}/sounds/*)
  set(sound_args "")
  if(P_SOUNDS_DIR)
    get_filename_component(sounds_dir "${P_SOUNDS_DIR}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
    set(sound_args --sounds ${sounds_dir})
  endif()
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:packer> build ${source_dir} ${output} ${sound_args}
    DEPENDS packer ${inputs} ${P_DEPENDS}
    COMMENT "Packing ${name} into ${output}"
    VERBATIM)
  add_custom_target(${name}_package ALL DEPENDS ${output})
endfunction()
