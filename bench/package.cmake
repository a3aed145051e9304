# Loading the sample package: reading, checking and building it, on the calling thread and in
# the background; parsing a large manifest.
tt_add_package(bench_sample SOURCE_DIR ${PROJECT_SOURCE_DIR}/tests/package/sample
               OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/package/sample.pack)
tt_add_bench(package_bench SOURCES ${CMAKE_CURRENT_LIST_DIR}/package_bench.cpp LIBS engine_package)
add_dependencies(package_bench bench_sample_package)
target_compile_definitions(package_bench PRIVATE
  TT_SAMPLE_PACK="${CMAKE_CURRENT_BINARY_DIR}/package/sample.pack")
