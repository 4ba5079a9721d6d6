# Helpers that turn a source folder into a library target and its test folder
# (tests/ mirrors src/) into one GoogleTest program registered with CTest.
include(GoogleTest)
include(${CMAKE_CURRENT_LIST_DIR}/PrecompiledHeaders.cmake)

# EXCLUDE names subfolders that are libraries of their own (a part that sits higher in the
# dependency order than the rest of its folder); their tests are left out likewise.
# EACH_TEST: see dr_tests.
function(dr_library name dir)
  cmake_parse_arguments(ARG "EACH_TEST" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(NOT sources)
    set(sources ${CMAKE_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  add_library(${name} STATIC ${sources})
  dr_reuse_precompiled_headers(${name} dr_pch_libraries)
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  string(REPLACE "src/" "tests/" test_dir ${dir})
  if(ARG_EACH_TEST)
    dr_tests(${test_dir} DEPS ${name} EXCLUDE ${ARG_EXCLUDE} EACH_TEST)
  else()
    dr_tests(${test_dir} DEPS ${name} EXCLUDE ${ARG_EXCLUDE})
  endif()
endfunction()

# A program: its folder's main.cpp; the folder's other sources form a library with tests.
function(dr_program name dir)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_executable(${name} ${CMAKE_SOURCE_DIR}/${dir}/main.cpp)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS})
endfunction()

# Under the sanitizers the tests' own code builds unoptimised: it is a thin layer over the
# libraries (which keep -O1 for speed), so this saves compile time and checks it no less.
function(dr_test_code_options target)
  if(DR_SANITIZE)
    target_compile_options(${target} PRIVATE -O0)
  endif()
endfunction()

# Test helpers shared by every test program live in tests/support: compiled once, their objects
# linked into each program (the allocation counter replaces the global operator new there).
file(GLOB dr_test_support_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/tests/support/*.cpp)
add_library(dr_test_support OBJECT ${dr_test_support_sources})
target_include_directories(dr_test_support PUBLIC ${CMAKE_SOURCE_DIR}/tests)
target_link_libraries(dr_test_support PUBLIC GTest::gtest PRIVATE GTest::gmock deps::json)
dr_test_code_options(dr_test_support)
dr_precompile_test_headers(dr_test_support)

# EACH_TEST registers every test of the program as a CTest test of its own (found by asking the
# built program), for programs whose tests are long enough that CTest should spread them over
# the cores rather than run them one after another. They carry a cost, so that a first run
# (no timings kept from an earlier one) starts them before the short programs that fill in.
function(dr_tests dir)
  cmake_parse_arguments(ARG "EACH_TEST" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE tests CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${dir}/*.cpp)
  foreach(sub ${ARG_EXCLUDE})
    list(FILTER tests EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${dir}/${sub}/")
  endforeach()
  if(NOT tests)
    return()
  endif()
  string(REPLACE "/" "_" test_name ${dir})
  string(REPLACE "tests_" "" test_name ${test_name})
  set(program ${test_name}_tests)
  add_executable(${program} ${tests})
  dr_test_code_options(${program})
  dr_reuse_precompiled_headers(${program} dr_test_support)
  target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR}/tests ${CMAKE_SOURCE_DIR}/src)
  target_link_libraries(${program} PRIVATE ${ARG_DEPS} dr_test_support GTest::gtest GTest::gmock)
  # Fixtures are found from the source tree's absolute path, never from __FILE__, which a
  # compiler cache or an out-of-tree build may have made relative.
  target_compile_definitions(${program} PRIVATE DR_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  set(assets_variable "DR_ASSETS=${CMAKE_SOURCE_DIR}/assets")
  set(temp_variable "DR_TEST_TMP=${CMAKE_BINARY_DIR}/test-tmp")
  if(ARG_EACH_TEST)
    # Discovered tests' properties reach CTest through a generated script that splits lists, so
    # each variable goes in a property of its own.
    gtest_discover_tests(${program} TEST_PREFIX "${test_name}." WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         PROPERTIES ENVIRONMENT "${assets_variable}"
                                    ENVIRONMENT_MODIFICATION "DR_TEST_TMP=set:${CMAKE_BINARY_DIR}/test-tmp" COST 1)
  else()
    add_test(NAME ${test_name} COMMAND ${program})
    set_tests_properties(${test_name} PROPERTIES WORKING_DIRECTORY ${CMAKE_SOURCE_DIR}
                         ENVIRONMENT "${assets_variable};${temp_variable}")
  endif()
endfunction()
