# Helpers shared by every library, test and benchmark of the project.

set(SKRIVO_SOURCE_ROOT ${CMAKE_SOURCE_DIR}/src)

function(skrivo_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow=local
                                           -Wnon-virtual-dtor -Wno-missing-field-initializers)
  if(SKRIVO_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  if(CMAKE_UNITY_BUILD)
    # One translation unit holds many files: a file's anonymous-namespace types (test fixtures,
    # coroutine frames) then show up as members of another file's types.
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
endfunction()

if(SKRIVO_SANITIZE)
  # float-cast-overflow is not part of "undefined": a float out of an integer's range is UB too.
  add_compile_options(-fsanitize=address,undefined,float-cast-overflow -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined,float-cast-overflow)
  add_link_options(-fsanitize=address,undefined,float-cast-overflow)
endif()

# skrivo_library(name SOURCES ... DEPS ...): a static library whose headers are included as
# "platform/<folder>/<file>.h" or "<subsystem>/<file>.h" from src/.
function(skrivo_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${SKRIVO_SOURCE_ROOT})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  skrivo_warnings(${name})
endfunction()

# skrivo_test(name SOURCES ... DEPS ...): one GoogleTest executable registered with CTest.
# Tests run with the repository root as working directory so that assets/ is found. A
# parameterised test is named by its index ("Lines/GoodCommandLine.IsRead/3"), not by the
# raw bytes of its parameter.
function(skrivo_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  skrivo_warnings(${name})
  gtest_discover_tests(${name} WORKING_DIRECTORY ${CMAKE_SOURCE_DIR} NO_PRETTY_VALUES
                       PROPERTIES ENVIRONMENT "SKRIVO_ASSETS=${CMAKE_SOURCE_DIR}/assets"
                       DISCOVERY_TIMEOUT 60)
endfunction()

# skrivo_bench(name SOURCES ... DEPS ...): one Google Benchmark program.
function(skrivo_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark benchmark::benchmark_main)
  skrivo_warnings(${name})
endfunction()

# Adds every direct sub-folder of `dir` that holds a CMakeLists.txt, in name order.
function(skrivo_add_subdirectories dir)
  file(GLOB children LIST_DIRECTORIES true RELATIVE ${CMAKE_SOURCE_DIR}/${dir} ${CMAKE_SOURCE_DIR}/${dir}/*)
  list(SORT children)
  foreach(child ${children})
    set(path ${CMAKE_SOURCE_DIR}/${dir}/${child})
    if(IS_DIRECTORY ${path} AND EXISTS ${path}/CMakeLists.txt AND NOT child STREQUAL "app"
       AND NOT child STREQUAL "platform" AND NOT child STREQUAL "backends")
      add_subdirectory(${path})
    endif()
  endforeach()
endfunction()
