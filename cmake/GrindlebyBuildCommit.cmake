# The commit the game is built from, for --version and the log's first line. It is read again
# at every build (not only at configure time), so a new commit never leaves a stale name behind.
# A build from an unpacked source archive has no git: set GRINDLEBY_COMMIT to name it.
set(GRINDLEBY_COMMIT "" CACHE STRING "Commit name to report when the sources are not a git checkout")
set(GRINDLEBY_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
add_custom_target(grindleby_build_commit
  COMMAND "${CMAKE_COMMAND}" -DSOURCE_DIR=${CMAKE_SOURCE_DIR} -DOUTPUT=${GRINDLEBY_GENERATED_DIR}/BuildCommit.h
          "-DFALLBACK=${GRINDLEBY_COMMIT}" -P "${CMAKE_SOURCE_DIR}/cmake/WriteBuildCommit.cmake"
  BYPRODUCTS "${GRINDLEBY_GENERATED_DIR}/BuildCommit.h"
  COMMENT "Reading the commit name"
  VERBATIM)
