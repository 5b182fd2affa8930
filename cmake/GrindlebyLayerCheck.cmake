# Every layer library waits for check_layer_includes, which scans the #include lines of the
# whole tree (cmake/CheckLayerIncludes.cmake) and stops the build at an include that points up
# a layer, naming the file, the line and the layer.
set(check_globs)
foreach(folder IN ITEMS engine framework gameops game modules accounts apps tools tests bench fuzz)
  list(APPEND check_globs "${CMAKE_SOURCE_DIR}/${folder}/*.h" "${CMAKE_SOURCE_DIR}/${folder}/*.cpp")
endforeach()
file(GLOB_RECURSE checked_sources CONFIGURE_DEPENDS ${check_globs})
set(check_stamp "${CMAKE_BINARY_DIR}/layer-includes.checked")
add_custom_command(OUTPUT "${check_stamp}"
  COMMAND "${CMAKE_COMMAND}" -DROOT=${CMAKE_SOURCE_DIR} -DSTAMP=${check_stamp}
          -P "${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake"
  DEPENDS ${checked_sources} "${CMAKE_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake"
  COMMENT "Checking that no include points up a layer"
  VERBATIM)
add_custom_target(check_layer_includes DEPENDS "${check_stamp}")
