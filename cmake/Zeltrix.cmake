# Helpers shared by every folder's CMakeLists.

set(ZELTRIX_SOURCE_ROOT "${PROJECT_SOURCE_DIR}/src")
set(ZELTRIX_RESOURCES_DIR "${PROJECT_BINARY_DIR}/resources")

# -Wno-overloaded-virtual: a node's create(args) calls its own init(args), which hides Node's
# init() on purpose, so that the node cannot be set up without its arguments.
function(zeltrix_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
                                           -Wno-unused-parameter -Wno-overloaded-virtual)
  if(ZELTRIX_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
endfunction()

# zeltrix_library(<target> <folder> [DEPS <targets>...])
# A static library of every .cpp directly in <folder>. Headers are included as
# "folder/File.h" from src/; which folder may include which is src/layers.txt's to say, and
# the layer test holds every include to it.
function(zeltrix_library target folder)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS "${ZELTRIX_SOURCE_ROOT}/${folder}/*.cpp")
  add_library(${target} STATIC ${sources})
  target_include_directories(${target} PUBLIC "${ZELTRIX_SOURCE_ROOT}")
  target_link_libraries(${target} PUBLIC ${ARG_DEPS})
  zeltrix_warnings(${target})
endfunction()

# zeltrix_test(<name> <folder> [DEPS <targets>...] [LABELS <label>])
# One GoogleTest executable from every .cpp below tests/<folder>; each test case becomes
# its own ctest test, so process-wide singletons start fresh in every case.
function(zeltrix_test name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/tests/${folder}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_include_directories(${name} PRIVATE "${PROJECT_SOURCE_DIR}/tests" "${ZELTRIX_SOURCE_ROOT}")
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    ZELTRIX_TEST_RESOURCES="${ZELTRIX_RESOURCES_DIR}"
    ZELTRIX_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data")
  zeltrix_warnings(${name})
  # One label per test: discovery flattens a list of labels into the property list.
  if(ARG_LABELS)
    set(label ${ARG_LABELS})
  else()
    set(label ${folder})
  endif()
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
                       PROPERTIES LABELS "${label}" TIMEOUT 300)
endfunction()

function(zeltrix_sanitize)
  if(ZELTRIX_SANITIZE)
    set(flags -fsanitize=${ZELTRIX_SANITIZE} -fno-omit-frame-pointer)
    if(ZELTRIX_SANITIZE MATCHES "undefined")
      list(APPEND flags -fno-sanitize-recover=undefined)
    endif()
    add_compile_options(${flags})
    add_link_options(-fsanitize=${ZELTRIX_SANITIZE})
  endif()
endfunction()
