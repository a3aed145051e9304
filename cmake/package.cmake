# tt_add_package(<name> SOURCE_DIR <folder> OUTPUT <file.pack>)
# Builds a package file from a package source folder with the packer, which checks the package
# whole first and fails the build on any fault. A target <name>_package builds it with `all`.
function(tt_add_package name)
  cmake_parse_arguments(P "" "SOURCE_DIR;OUTPUT" "" ${ARGN})
  if(NOT P_SOURCE_DIR OR NOT P_OUTPUT)
    message(FATAL_ERROR "tt_add_package(${name}): SOURCE_DIR and OUTPUT are required")
  endif()
  get_filename_component(source_dir "${P_SOURCE_DIR}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  get_filename_component(output "${P_OUTPUT}" ABSOLUTE BASE_DIR ${CMAKE_CURRENT_BINARY_DIR})
  file(GLOB_RECURSE inputs CONFIGURE_DEPENDS
    ${source_dir}/*.txt ${source_dir}/art/* ${source_dir}/sounds/*)
  get_filename_component(output_dir "${output}" DIRECTORY)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${output_dir}
    COMMAND $<TARGET_FILE:packer> build ${source_dir} ${output}
    DEPENDS packer ${inputs}
    COMMENT "Packing ${name} into ${output}"
    VERBATIM)
  add_custom_target(${name}_package ALL DEPENDS ${output})
endfunction()
