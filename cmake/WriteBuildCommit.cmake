# cmake -DSOURCE_DIR=… -DOUTPUT=… [-DFALLBACK=…] -P WriteBuildCommit.cmake
# Writes OUTPUT with GRINDLEBY_COMMIT defined, touching it only when the name changed.
set(commit "${FALLBACK}")
find_package(Git QUIET)
if(GIT_FOUND AND EXISTS "${SOURCE_DIR}/.git")
  execute_process(COMMAND "${GIT_EXECUTABLE}" -C "${SOURCE_DIR}" describe --always --dirty --abbrev=12
                  OUTPUT_VARIABLE described OUTPUT_STRIP_TRAILING_WHITESPACE
                  RESULT_VARIABLE failed ERROR_QUIET)
  if(NOT failed AND described)
    set(commit "${described}")
  endif()
endif()
if(NOT commit)
  set(commit "unknown")
endif()
set(text "#pragma once\n#define GRINDLEBY_COMMIT \"${commit}\"\n")
if(EXISTS "${OUTPUT}")
  file(READ "${OUTPUT}" old)
endif()
if(NOT old STREQUAL text)
  file(WRITE "${OUTPUT}" "${text}")
endif()
