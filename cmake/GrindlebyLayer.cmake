# One static library per layer, built from every source file below the layer's folder,
# so that adding a class never needs an edit here.
function(grindleby_layer name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  file(GLOB_RECURSE headers CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.h")
  add_library(${name} STATIC ${sources} ${headers})
  # The layers above see a layer's own folder only, and of the engine only what is public.
  if(name STREQUAL "engine")
    target_include_directories(${name} PRIVATE "${GRINDLEBY_VIEW_DIR}/engine-internal"
                                       PUBLIC "${GRINDLEBY_VIEW_DIR}/engine-public")
  else()
    target_include_directories(${name} PUBLIC "${GRINDLEBY_VIEW_DIR}/${name}")
  endif()
  add_dependencies(${name} check_layer_includes)
  set_target_properties(${name} PROPERTIES GRINDLEBY_LAYER ON)
  # A lower layer is linked whole here too: CMake refuses one library with and without the feature.
  foreach(dep IN LISTS ARG_DEPENDS)
    if(TARGET ${dep})
      get_target_property(is_layer ${dep} GRINDLEBY_LAYER)
    else()
      set(is_layer OFF)
    endif()
    if(is_layer)
      target_link_libraries(${name} PUBLIC "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      target_link_libraries(${name} PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

# One GoogleTest executable per test folder.
function(grindleby_test_suite name)
  cmake_parse_arguments(ARG "" "" "DEPENDS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_executable(${name} ${sources})
  grindleby_link_whole(${name} ${ARG_DEPENDS})
  target_link_libraries(${name} PRIVATE GTest::gtest GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE "${GRINDLEBY_VIEW_DIR}/tests")
  target_compile_definitions(${name} PRIVATE
    GRINDLEBY_TEST_ASSET_DIR="${CMAKE_SOURCE_DIR}/assets"
    GRINDLEBY_TEST_FIXTURE_DIR="${CMAKE_SOURCE_DIR}/tests/fixtures"
    GRINDLEBY_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 120
    PROPERTIES ENVIRONMENT "SDL_VIDEODRIVER=dummy;SDL_AUDIODRIVER=dummy;MESA_SHADER_CACHE_DISABLE=true")
endfunction()

# Links the layer libraries whole, so components that register themselves from static
# initialisers are never dropped by the linker.
function(grindleby_link_whole target)
  foreach(lib IN LISTS ARGN)
    target_link_libraries(${target} PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
    # A layer also arrives plainly through another layer's dependencies; link it whole there too.
    set_property(TARGET ${target} PROPERTY LINK_LIBRARY_OVERRIDE_${lib} WHOLE_ARCHIVE)
  endforeach()
endfunction()
