# cmake -DSOURCE_DIR=<package source> -DSTAGE_DIR=<folder> -P stage_package.cmake
# Puts the manifest files (*.txt) and art/ of a package source into the stage folder, in place
# of what an earlier run put there, so that a file removed from the source leaves the package
# too. The stage's sounds/ folder, which the build makes, is left as it is.
if(NOT SOURCE_DIR OR NOT STAGE_DIR)
  message(FATAL_ERROR "stage_package.cmake: SOURCE_DIR and STAGE_DIR are required")
endif()
file(MAKE_DIRECTORY ${STAGE_DIR})
file(GLOB old_texts ${STAGE_DIR}/*.txt)
if(old_texts)
  file(REMOVE ${old_texts})
endif()
file(REMOVE_RECURSE ${STAGE_DIR}/art)
file(GLOB texts ${SOURCE_DIR}/*.txt)
file(COPY ${texts} DESTINATION ${STAGE_DIR})
if(EXISTS ${SOURCE_DIR}/art)
  file(COPY ${SOURCE_DIR}/art DESTINATION ${STAGE_DIR})
endif()
