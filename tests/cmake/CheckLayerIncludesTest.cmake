# Runs the include check over the fixture trees in tests/fixtures/layering and expects it to
# refuse exactly the includes that point the wrong way.
#   cmake -DCHECK=<CheckLayerIncludes.cmake> -DFIXTURES=<tests/fixtures/layering> -P this
set(failures 0)

function(expect_check tree expected_result)
  execute_process(COMMAND "${CMAKE_COMMAND}" -DROOT=${FIXTURES}/${tree} -P "${CHECK}"
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(output "${out}${err}")
  if(expected_result STREQUAL "pass" AND NOT result EQUAL 0)
    message(SEND_ERROR "${tree}: the check refused a clean tree:\n${output}")
  elseif(expected_result STREQUAL "fail" AND result EQUAL 0)
    message(SEND_ERROR "${tree}: the check let a wrong include through:\n${output}")
  endif()
  foreach(line IN LISTS ARGN)
    string(FIND "${output}" "${line}" at)
    if(at EQUAL -1)
      message(SEND_ERROR "${tree}: expected the line\n  ${line}\nin:\n${output}")
    endif()
  endforeach()
  set(last_output "${output}" PARENT_SCOPE)
endfunction()

expect_check(clean pass)
expect_check(upward fail
  "engine/core/Reaches.cpp:3: #include \"game/Level/Level.h\": the engine layer may not include the game layer above it (engine < framework < gameops < game < modules < accounts < apps)"
  "game/Tool.h:3: #include \"tools/levelplay/LevelPlay.h\": the game layer may not include tools/"
  "2 include(s) point the wrong way")
# The engine's own tests may include its internals; another layer may not.
expect_check(internal fail
  "modules/Peeks.cpp:2: #include \"engine/physics/internal/PhysicsWorld.h\": engine internals are for the engine and its own tests"
  "1 include(s) point the wrong way")
string(FIND "${last_output}" "PhysicsWorldTest.cpp" at)
if(NOT at EQUAL -1)
  message(SEND_ERROR "internal: the engine's own test was refused:\n${last_output}")
endif()
