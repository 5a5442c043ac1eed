# Test registration helpers, the same in every subsystem's tests/<subsystem>/CMakeLists.txt.
#
# fw_add_test(NAME SOURCES ... LIBS ... [ENV VAR=value ...])
#   One GoogleTest program, registered with CTest, on the test platform (fw_test_platform:
#   natively the offscreen window, the hand-driven tick counter and no sound device);
#   OWN_PLATFORM: the test brings these itself. In the Windows build it runs under Wine
#   through the cross-compiling emulator (tests/harness/wine-run) in a throwaway session.
#
# fw_add_scenario(NAME SCRIPT [ENV VAR=value ...])            (Windows build only)
#   An end-to-end shell scenario against the real Fernwick.scr under Wine and Xvfb. The
#   script gets FW_SCR (the saver), FW_PROBE (the window helper), FW_WINE_BASE (the run's
#   base prefix), FW_SOURCE_DIR and FW_BUILD_DIR in its environment.
#
# fw_add_fuzzer(NAME SOURCES ... LIBS ... CORPUS DIR [SECONDS N])  (fuzz build only)
#   A libFuzzer target; CTest runs it for N seconds (default FW_FUZZ_SECONDS, 20) over its
#   committed corpus. `make fuzz-long` runs every target longer and sums up what they did.
#
# FW_TEST_ISOLATION: environment every test gets; a test registered with a plain add_test
# (the valgrind runs) appends it itself.
set(FW_FUZZ_SECONDS 20 CACHE STRING "Seconds each fuzz target runs under CTest")

# Nothing from the user's HOME may change a result: Mesa's on-disk shader cache, filled by
# earlier runs, changes which allocator call its one-time blocks come from (and so what
# valgrind reports), and other libraries keep caches of their own under XDG_CACHE_HOME.
set(FW_TEST_ISOLATION "MESA_SHADER_CACHE_DISABLE=true" "XDG_CACHE_HOME=${CMAKE_BINARY_DIR}/test-cache")

# Mesa made to look like Windows' own OpenGL (GDI Generic): version 1.1, no textures whose
# sides are not powers of two.
set(FW_GL11_OVERRIDES "MESA_GL_VERSION_OVERRIDE=1.1"
    "MESA_EXTENSION_OVERRIDE=-GL_ARB_texture_non_power_of_two")

# The native build runs its memory tests under valgrind: without it the configure step
# fails rather than quietly registering fewer tests.
if(NOT WIN32 AND NOT FERNWICK_SANITIZE AND NOT FERNWICK_FUZZ)
  find_program(FW_VALGRIND valgrind REQUIRED)
endif()

function(fw_add_test name)
  if(FERNWICK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "OWN_PLATFORM" "" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} fw_gtest)
  if(NOT T_OWN_PLATFORM)
    target_link_libraries(${name} PRIVATE fw_test_platform)
  endif()
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  add_test(NAME ${name} COMMAND ${name})
  set(_env "FW_SOURCE_DIR=${CMAKE_SOURCE_DIR}" "FW_BUILD_DIR=${CMAKE_BINARY_DIR}" ${FW_TEST_ISOLATION})
  if(FERNWICK_SANITIZE)
    # Mesa keeps its first context's allocations for the life of the process.
    list(APPEND _env "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/tests/gfx/osmesa.lsan")
  endif()
  list(APPEND _env ${T_ENV})
  if(WIN32)
    list(APPEND _env "FW_WINE_BASE=${CMAKE_BINARY_DIR}/wine-base")
    set_tests_properties(${name} PROPERTIES FIXTURES_REQUIRED wine_prefix)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${_env}" TIMEOUT 600)
endfunction()

function(fw_add_scenario name script)
  if(NOT WIN32)
    return()
  endif()
  cmake_parse_arguments(T "" "" "ENV" ${ARGN})
  add_test(NAME ${name} COMMAND bash ${script})
  set_tests_properties(${name} PROPERTIES
    FIXTURES_REQUIRED wine_prefix
    TIMEOUT 300
    ENVIRONMENT "FW_SCR=$<TARGET_FILE:Fernwick>;FW_PROBE=$<TARGET_FILE:winprobe>;FW_WINE_BASE=${CMAKE_BINARY_DIR}/wine-base;FW_SOURCE_DIR=${CMAKE_SOURCE_DIR};FW_BUILD_DIR=${CMAKE_BINARY_DIR};${FW_TEST_ISOLATION};${T_ENV}")
endfunction()

function(fw_add_fuzzer name)
  if(NOT FERNWICK_FUZZ)
    return()
  endif()
  cmake_parse_arguments(T "" "CORPUS;SECONDS" "SOURCES;LIBS" ${ARGN})
  if(NOT T_SECONDS OR FW_FUZZ_SECONDS GREATER 20)
    set(T_SECONDS ${FW_FUZZ_SECONDS})
  endif()
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} fw_test_platform)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  # Findings and new inputs go to the build tree; the committed corpus is only read.
  set(_work ${CMAKE_CURRENT_BINARY_DIR}/${name}-corpus)
  file(MAKE_DIRECTORY ${_work})
  add_test(NAME ${name}
           COMMAND ${name} -max_total_time=${T_SECONDS} -timeout=10 -rss_limit_mb=2048
                   -artifact_prefix=${CMAKE_CURRENT_BINARY_DIR}/${name}- ${_work} ${T_CORPUS})
  set_tests_properties(${name} PROPERTIES TIMEOUT 600 ENVIRONMENT "FW_SOURCE_DIR=${CMAKE_SOURCE_DIR};${FW_TEST_ISOLATION}")
endfunction()
