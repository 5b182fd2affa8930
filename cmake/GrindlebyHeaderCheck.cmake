# Compiles every public header on its own: one generated source per header that includes only
# that header (twice, so a missing include guard shows too), built against the header's layer.
# A header that leans on what its includer happened to include first fails here.
set(GRINDLEBY_HEADER_CHECK_DIR "${CMAKE_BINARY_DIR}/header-check")

function(grindleby_header_check layer)
  set(sources)
  foreach(header IN LISTS ARGN)
    set(source "${GRINDLEBY_HEADER_CHECK_DIR}/${header}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "#include \"${header}\"\n#include \"${header}\"\n" @ONLY)
    list(APPEND sources "${source}")
  endforeach()
  if(sources)
    add_library(header_check_${layer} OBJECT ${sources})
    target_link_libraries(header_check_${layer} PRIVATE ${layer})
  endif()
endfunction()

grindleby_header_check(engine ${GRINDLEBY_ENGINE_PUBLIC_HEADERS})
foreach(layer IN ITEMS framework gameops game modules accounts)
  if(TARGET ${layer})
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/${layer}/*.h")
    list(SORT headers)
    grindleby_header_check(${layer} ${headers})
  endif()
endforeach()
