# Helpers shared by every folder, so each test, benchmark and fuzz target is made the same way.

# pig_library(NAME DIR [DEPS ...]): a static library of every .cpp under DIR (not descending into
# folders that own a CMakeLists.txt of their own).
function(pig_library name)
  cmake_parse_arguments(ARG "" "" "DEPS;EXCLUDE" ${ARGN})
  file(GLOB_RECURSE srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(ex ${ARG_EXCLUDE})
    list(FILTER srcs EXCLUDE REGEX "${CMAKE_CURRENT_SOURCE_DIR}/${ex}/")
  endforeach()
  if(srcs)
    add_library(${name} STATIC ${srcs})
    target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  else()
    # A layer whose sources are still headers only.
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# pig_test(NAME SOURCES ... LIBS ... [LABELS ...] [TIMEOUT s] [PREFIX p]): one GoogleTest executable
# registered with CTest, each test case discovered separately (named PREFIX + Suite.Case), with a
# time-out (longer under the sanitizers) and labels.
function(pig_test name)
  cmake_parse_arguments(ARG "" "TIMEOUT;PREFIX" "SOURCES;LIBS;LABELS" ${ARGN})
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 120)
  endif()
  if(PIG_SANITIZE STREQUAL "thread")
    # TSan runs our code about seven times slower (the soak: 220 s in dev, 1420 s under TSan); the
    # time-out guards against hangs, not against a slow build.
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 10")
  elseif(PIG_SANITIZE STREQUAL "address")
    # ASan and UBSan about three to four times (the soak ran past 600 s).
    math(EXPR ARG_TIMEOUT "${ARG_TIMEOUT} * 5")
  endif()
  if(NOT ARG_LABELS)
    set(ARG_LABELS unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pig_engine_testing GTest::gtest GTest::gmock GTest::gtest_main Threads::Threads)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests ${PROJECT_SOURCE_DIR}/src)
  target_compile_definitions(${name} PRIVATE PIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PIG_BINARY_DIR="${PROJECT_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 TEST_PREFIX "${ARG_PREFIX}"
    PROPERTIES TIMEOUT ${ARG_TIMEOUT} LABELS "${ARG_LABELS}")
endfunction()

# pig_bench(NAME SOURCES ... LIBS ...): a Google Benchmark program.
function(pig_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} pig_engine_testing benchmark::benchmark benchmark::benchmark_main)
  target_compile_definitions(${name} PRIVATE PIG_SOURCE_DIR="${PROJECT_SOURCE_DIR}" PIG_BINARY_DIR="${PROJECT_BINARY_DIR}")
endfunction()

# pig_fuzz(NAME SOURCE LIBS ... [SEEDS files...]): a libFuzzer target and a CTest run of it for
# PIG_FUZZ_SECONDS. SEEDS start the run (read only: new inputs are not written into the sources).
set(PIG_FUZZ_SECONDS 60 CACHE STRING "Seconds each fuzz test runs")
function(pig_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS;SEEDS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_compile_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_options(${name} PRIVATE -fsanitize=fuzzer,address,undefined)
  target_link_libraries(${name} PRIVATE ${ARG_LIBS})
  math(EXPR timeout "${PIG_FUZZ_SECONDS} + 60")
  set(seeds "")
  if(ARG_SEEDS)
    list(JOIN ARG_SEEDS "," seed_list)
    set(seeds "-seed_inputs=${seed_list}")
  endif()
  add_test(NAME fuzz.${name} COMMAND ${name} -max_total_time=${PIG_FUZZ_SECONDS} -timeout=5 -rss_limit_mb=2048 ${seeds})
  set_tests_properties(fuzz.${name} PROPERTIES LABELS fuzz TIMEOUT ${timeout})
endfunction()

# Add every sub-folder of the current folder that has a CMakeLists.txt: areas are added by creating them.
function(pig_add_subfolders)
  file(GLOB children LIST_DIRECTORIES true ${CMAKE_CURRENT_SOURCE_DIR}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()
