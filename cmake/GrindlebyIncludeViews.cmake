# Include views: each target sees, on its include path, only the folders it may include from.
# A view is a folder in the build tree holding links named after source folders, so that
# `#include "game/Level/Level.h"` still reads as from the source root while the folders the
# target may not use (a layer above it, the engine's internal/ folders) are simply absent.
set(GRINDLEBY_VIEW_DIR "${CMAKE_BINARY_DIR}/include-views")

# A view named `view` showing the whole source folders listed after it.
function(grindleby_folder_view view)
  set(dir "${GRINDLEBY_VIEW_DIR}/${view}")
  file(MAKE_DIRECTORY "${dir}")
  foreach(folder IN LISTS ARGN)
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${folder}" "${dir}/${folder}" SYMBOLIC)
  endforeach()
endfunction()

# The engine as the layers above see it: a link for each header outside an internal/ folder.
# Sets GRINDLEBY_ENGINE_PUBLIC_HEADERS (paths from the source root) in the caller.
function(grindleby_engine_public_view)
  set(dir "${GRINDLEBY_VIEW_DIR}/engine-public")
  # Remade on every configure, so a header that moved or went leaves no stale link behind.
  file(REMOVE_RECURSE "${dir}")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS RELATIVE "${CMAKE_SOURCE_DIR}" "${CMAKE_SOURCE_DIR}/engine/*.h")
  list(FILTER headers EXCLUDE REGEX "/internal/")
  list(SORT headers)
  foreach(header IN LISTS headers)
    get_filename_component(parent "${dir}/${header}" DIRECTORY)
    file(MAKE_DIRECTORY "${parent}")
    file(CREATE_LINK "${CMAKE_SOURCE_DIR}/${header}" "${dir}/${header}" SYMBOLIC)
  endforeach()
  set(GRINDLEBY_ENGINE_PUBLIC_HEADERS "${headers}" PARENT_SCOPE)
endfunction()

grindleby_engine_public_view()
# The engine's own sources and its tests see the whole engine, internal folders included.
grindleby_folder_view(engine-internal engine)
foreach(folder IN ITEMS framework gameops game modules accounts apps tools tests bench fuzz)
  if(IS_DIRECTORY "${CMAKE_SOURCE_DIR}/${folder}")
    grindleby_folder_view(${folder} ${folder})
  endif()
endforeach()

# The include folder of view `view`, for target_include_directories.
function(grindleby_view_dir out view)
  set(${out} "${GRINDLEBY_VIEW_DIR}/${view}" PARENT_SCOPE)
endfunction()
