# Shared build helpers. Each folder is one library; its tests live in tests/.

# Tests run headless, and leaks inside system libraries that live for the whole process are not ours.
# The leak check does not follow the thread-local blocks of loaded libraries on its own: its guess
# at a block's bounds reads whatever lies before it, and a stray size sent it scanning from address
# 0x2b37 at a program's exit. The blocks are heap memory, reachable from each thread's own block,
# so the check still scans them.
set(VANTREL_TEST_ENVIRONMENT_LSAN
    "LSAN_OPTIONS=suppressions=${CMAKE_SOURCE_DIR}/scripts/lsan.supp:print_suppressions=0:intercept_tls_get_addr=0")
# Tests write what the program writes into the build tree, never into the user's data folder.
# Handwriting recognition runs on one thread: Tesseract's OpenMP threads spin while they wait for
# each other, and beside the other tests its test took 75 processor-seconds instead of 2.
set(VANTREL_TEST_ENVIRONMENT "QT_QPA_PLATFORM=offscreen" "XDG_DATA_HOME=${CMAKE_BINARY_DIR}/test-data"
    "${VANTREL_TEST_ENVIRONMENT_LSAN}" "OMP_THREAD_LIMIT=1")

# Test, replay and benchmark code is compiled without optimisation in the test configuration: it
# runs little itself, and optimising it under the sanitizers was most of the build's time. The
# code under test keeps the configuration's flags.
set(VANTREL_HARNESS_OPTIONS $<$<CONFIG:Debug>:-O0>)

# Precompiled headers: the standard headers every library file reaches through platform/core, and
# the test framework every test file includes, are compiled once per configuration and shared.
# The fuzz build goes without, so it still finds a missing include.
if(VANTREL_FUZZ)
  set(VANTREL_PCH OFF)
endif()
if(VANTREL_PCH)
  # The sound libraries ask for -pthread, whose macro the standard headers read: every file is
  # compiled with it, so that all share one precompiled header.
  add_compile_options(-pthread)
  file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/pch/Empty.cpp CONTENT "")
  add_library(vantrel_library_pch OBJECT ${CMAKE_BINARY_DIR}/pch/Empty.cpp)
  target_precompile_headers(vantrel_library_pch PRIVATE
    <cstddef> <cstdint> <cstring> <concepts> <bit> <utility> <string> <memory> <vector> <algorithm>)
  add_library(vantrel_test_pch OBJECT ${CMAKE_BINARY_DIR}/pch/Empty.cpp)
  target_compile_options(vantrel_test_pch PRIVATE ${VANTREL_HARNESS_OPTIONS})
  target_link_libraries(vantrel_test_pch PRIVATE GTest::gtest)
  target_precompile_headers(vantrel_test_pch PRIVATE <gtest/gtest.h> <harness/TreePaths.h>)
endif()

# The one compiled file that holds where the checkout and the build tree are; see vantrel_tree_paths().
add_library(vantrel_tree_paths STATIC ${CMAKE_SOURCE_DIR}/harness/TreePaths.cpp)
target_compile_options(vantrel_tree_paths PRIVATE ${VANTREL_HARNESS_OPTIONS})
target_compile_definitions(vantrel_tree_paths PRIVATE VANTREL_SOURCE_ROOT="${CMAKE_SOURCE_DIR}"
                           VANTREL_BUILD_ROOT="${CMAKE_BINARY_DIR}")

# vantrel_tree_paths(TARGET NAME path [NAME path...])
# Defines each NAME as an expression for the path, a file or folder of the checkout or of the
# build tree (a generator expression is taken for the build tree's). An absolute path compiled
# in made every file of a fresh clone in another folder miss the compiler cache; the expression
# names the path relative to its tree and joins it to the tree's place when the program runs.
function(vantrel_tree_paths target)
  set(definitions "")
  set(rest ${ARGN})
  while(rest)
    list(POP_FRONT rest name path)
    string(FIND "${path}/" "${CMAKE_BINARY_DIR}/" inBuild)
    if(path MATCHES "^\\$<")
      list(APPEND definitions "${name}=BuildTreePath(\"$<PATH:RELATIVE_PATH,${path},${CMAKE_BINARY_DIR}>\")")
    elseif(inBuild EQUAL 0)
      file(RELATIVE_PATH relative ${CMAKE_BINARY_DIR} ${path})
      list(APPEND definitions "${name}=BuildTreePath(\"${relative}\")")
    else()
      file(RELATIVE_PATH relative ${CMAKE_SOURCE_DIR} ${path})
      list(APPEND definitions "${name}=SourceTreePath(\"${relative}\")")
    endif()
  endwhile()
  target_compile_definitions(${target} PRIVATE ${definitions})
  target_link_libraries(${target} PUBLIC vantrel_tree_paths)
  # Test programs have the declarations in their precompiled header, which must come first.
  get_target_property(shared ${target} PRECOMPILE_HEADERS_REUSE_FROM)
  get_target_property(own ${target} PRECOMPILE_HEADERS)
  if(NOT shared AND NOT own)
    target_compile_options(${target} PRIVATE -include harness/TreePaths.h)
  endif()
endfunction()

# vantrel_library(NAME [SHARED] [EXPORTS version-script] [LIBS deps...])
# Builds every .cpp directly in the calling folder into one library.
# EXPORTS: a shared library that exports only what the script names, and NAME_code, a static
# library of the same compiled files for the programs that test or reuse its parts.
function(vantrel_library name)
  cmake_parse_arguments(ARG "SHARED" "EXPORTS" "LIBS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.c)
  set(compiled ${name})
  if(ARG_EXPORTS)
    set(compiled ${name}_objects)
    add_library(${compiled} OBJECT ${sources})
    add_library(${name} SHARED $<TARGET_OBJECTS:${compiled}>)
    add_library(${name}_code STATIC $<TARGET_OBJECTS:${compiled}>)
    target_link_libraries(${compiled} PUBLIC ${ARG_LIBS})
    target_link_libraries(${name}_code PUBLIC ${ARG_LIBS})
    target_link_options(${name} PRIVATE -Wl,--version-script=${ARG_EXPORTS})
    set_property(TARGET ${name} APPEND PROPERTY LINK_DEPENDS ${ARG_EXPORTS})
  elseif(ARG_SHARED)
    add_library(${name} SHARED ${sources})
  elseif(sources)
    add_library(${name} STATIC ${sources})
  else()
    add_library(${name} INTERFACE)
    target_link_libraries(${name} INTERFACE ${ARG_LIBS})
    return()
  endif()
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  if(ARG_SHARED OR ARG_EXPORTS)
    # Calls inside a shared library bind to its own functions at link time: neither a symbol
    # lookup at start nor a jump through the procedure linkage table at each call.
    target_compile_options(${compiled} PRIVATE -fno-semantic-interposition)
    target_link_options(${name} PRIVATE -Wl,-Bsymbolic-functions)
  endif()
  if(VANTREL_PCH)
    target_precompile_headers(${compiled} REUSE_FROM vantrel_library_pch)
  endif()
endfunction()

# vantrel_tests(NAME LIBS deps... [SOURCES files...] [PRECOMPILE headers...])
# One test program from tests/*.cpp of the calling folder (or the given sources), one ctest entry.
# PRECOMPILE: heavy headers most of its files include, precompiled for this program alone.
function(vantrel_tests name)
  cmake_parse_arguments(ARG "" "" "LIBS;SOURCES;PRECOMPILE" ${ARGN})
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/tests/*.cpp)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  # Position-independent, as Qt asks of the files that use it, so that every test file shares
  # one precompiled header.
  target_compile_options(${name} PRIVATE ${VANTREL_HARNESS_OPTIONS} -fPIC)
  if(VANTREL_PCH AND ARG_PRECOMPILE)
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <harness/TreePaths.h> ${ARG_PRECOMPILE})
  elseif(VANTREL_PCH)
    target_precompile_headers(${name} REUSE_FROM vantrel_test_pch)
  endif()
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest GTest::gtest_main GTest::gmock)
  vantrel_tree_paths(${name} VANTREL_TEST_DATA ${CMAKE_CURRENT_SOURCE_DIR}/tests/data)
  add_test(NAME ${name} COMMAND ${name} --gtest_brief=1
           WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${VANTREL_TEST_ENVIRONMENT}" TIMEOUT 900)
endfunction()

# vantrel_fuzz(NAME SOURCES files... LIBS deps... [CORPUS dirs...])
# With VANTREL_FUZZ: a libFuzzer program. Otherwise the same entry point, renamed after the
# target, joins the replay program of vantrel_fuzz_replay_program(), and replaying the corpus
# with it is an ordinary test.
function(vantrel_fuzz name)
  cmake_parse_arguments(ARG "" "" "CORPUS;SOURCES;LIBS" ${ARGN})
  if(VANTREL_FUZZ)
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_LIBS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
    # fuzz/run-all.sh starts each target from its corpus folders listed here.
    file(WRITE ${CMAKE_BINARY_DIR}/fuzz-corpora/${name} "${ARG_CORPUS}")
  else()
    add_library(${name}_replay OBJECT ${ARG_SOURCES})
    target_compile_options(${name}_replay PRIVATE ${VANTREL_HARNESS_OPTIONS})
    target_compile_definitions(${name}_replay PRIVATE LLVMFuzzerTestOneInput=${name}_TestOneInput
                               LLVMFuzzerInitialize=${name}_Initialize)
    target_link_libraries(${name}_replay PUBLIC ${ARG_LIBS})
    set_property(GLOBAL APPEND PROPERTY VANTREL_REPLAY_TARGETS ${name})
    if(ARG_CORPUS)
      add_test(NAME ${name}_replay COMMAND vantrel_fuzz_replay ${name} ${ARG_CORPUS})
      # An allocation the fuzzers' memory limit refuses fails the replay too.
      set_tests_properties(${name}_replay PROPERTIES ENVIRONMENT
                           "${VANTREL_TEST_ENVIRONMENT};ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:max_allocation_size_mb=2048")
    endif()
  endif()
endfunction()

# vantrel_fuzz_replay_program()
# One program replays the inputs of every fuzz target: `vantrel_fuzz_replay TARGET INPUTS...`.
# A sanitized program of its own per target took a link each and 1.3 GB for the seventy-odd.
function(vantrel_fuzz_replay_program)
  if(VANTREL_FUZZ)
    return()
  endif()
  get_property(targets GLOBAL PROPERTY VANTREL_REPLAY_TARGETS)
  set(table "")
  foreach(target IN LISTS targets)
    string(APPEND table "VANTREL_FUZZ_TARGET(${target})\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/FuzzTargets.inc CONTENT "${table}")
  add_executable(vantrel_fuzz_replay ${CMAKE_SOURCE_DIR}/fuzz/ReplayMain.cpp)
  target_include_directories(vantrel_fuzz_replay PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  target_compile_options(vantrel_fuzz_replay PRIVATE ${VANTREL_HARNESS_OPTIONS})
  list(TRANSFORM targets APPEND _replay)
  target_link_libraries(vantrel_fuzz_replay PRIVATE ${targets})
endfunction()

# vantrel_fuzz_tree_paths(NAME NAME path...)
# vantrel_tree_paths() for a fuzz target, in whichever of its two forms is built.
function(vantrel_fuzz_tree_paths name)
  if(NOT VANTREL_FUZZ)
    set(name ${name}_replay)
  endif()
  vantrel_tree_paths(${name} ${ARGN})
endfunction()

# vantrel_bench(NAME SOURCES files... LIBS deps... [TESTED])
# Benches build with the `benches` target, not with everything: their figures mean something
# only in a Release tree. TESTED: a test runs the bench, so it builds with everything.
function(vantrel_bench name)
  cmake_parse_arguments(ARG "TESTED" "" "SOURCES;LIBS" ${ARGN})
  if(NOT VANTREL_BENCH OR VANTREL_FUZZ)
    return()
  endif()
  find_package(benchmark REQUIRED)
  if(ARG_TESTED)
    add_executable(${name} ${ARG_SOURCES})
  else()
    add_executable(${name} EXCLUDE_FROM_ALL ${ARG_SOURCES})
  endif()
  target_compile_options(${name} PRIVATE ${VANTREL_HARNESS_OPTIONS})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark benchmark::benchmark_main)
  if(NOT TARGET benches)
    add_custom_target(benches)
  endif()
  add_dependencies(benches ${name})
endfunction()

# Adds every sub-folder of the calling folder that has a CMakeLists.txt.
function(vantrel_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  foreach(child IN LISTS children)
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
