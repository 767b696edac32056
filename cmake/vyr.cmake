# A subsystem folder holds two libraries: its rules (every .cpp below the
# folder except those in its windows/ subfolder) and its windows (the .cpp
# files below windows/). Headers are included as "<folder>/<file>.h" and
# "<folder>/windows/<file>.h" from src/. The rules never link Qt Widgets;
# with VYR_WIDGETS OFF the windows libraries are not made at all.

# Qt's test library defines the build and source folders of each program
# that links it on every source of the program (for QFINDTESTDATA and
# QTEST_MAIN, which no test uses). Without them a test source compiles the
# same in every build folder and checkout, and the compiler cache serves it
# from any of them.
if(TARGET Qt6::Test)
  get_target_property(vyr_qt_test_definitions Qt6::Test INTERFACE_COMPILE_DEFINITIONS)
  list(FILTER vyr_qt_test_definitions EXCLUDE REGEX "^QT_TESTCASE_")
  set_target_properties(Qt6::Test PROPERTIES INTERFACE_COMPILE_DEFINITIONS
                                             "${vyr_qt_test_definitions}")
endif()

# The .cpp files below the calling folder: its rules (WINDOWS off) or those
# of its windows/ subfolder (WINDOWS on).
function(vyr_sources out windows)
  file(GLOB_RECURSE all CONFIGURE_DEPENDS RELATIVE ${CMAKE_CURRENT_SOURCE_DIR}
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(windows)
    list(FILTER all INCLUDE REGEX "^windows/")
  else()
    list(FILTER all EXCLUDE REGEX "^windows/")
  endif()
  list(TRANSFORM all PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set(${out} ${all} PARENT_SCOPE)
endfunction()

# The carriers of the precompiled headers (cmake/precompiled/): one per kind
# of source (rules, windows, and the test programs of each), which every
# library and test program of the kind reuses. The compiler takes a
# precompiled header only where each macro it was built with is defined the
# same way, so a carrier links the fewest libraries its headers need. The
# header is named through the include path, not by its absolute path, so the
# compiler cache serves a tree checked out in another folder from this one's.
function(vyr_precompiled_carrier kind)
  add_library(vyr_pch_${kind} OBJECT ${PROJECT_SOURCE_DIR}/cmake/precompiled/carrier.cpp)
  target_link_libraries(vyr_pch_${kind} PRIVATE ${ARGN})
  target_include_directories(vyr_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
  target_precompile_headers(vyr_pch_${kind} PRIVATE <precompiled/${kind}.h>)
endfunction()

function(vyr_precompiled_carriers)
  if(NOT VYR_PCH)
    return()
  endif()
  vyr_precompiled_carrier(rules)
  vyr_precompiled_carrier(tests GTest::gtest)
  if(VYR_WIDGETS)
    vyr_precompiled_carrier(windows Qt6::Widgets)
    vyr_precompiled_carrier(windows_tests Qt6::Widgets GTest::gtest)
  endif()
endfunction()

# `target` reuses the precompiled headers of its kind.
function(vyr_precompile target kind)
  if(VYR_PCH)
    target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/cmake)
    target_precompile_headers(${target} REUSE_FROM vyr_pch_${kind})
  endif()
endfunction()

# A static library of `sources` (an interface target when there are none),
# reusing the precompiled headers of kind `pch`.
function(vyr_library name sources deps qt pch)
  if(NOT sources)
    add_library(${name} INTERFACE)
    target_include_directories(${name} INTERFACE ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(${name} INTERFACE ${deps})
    return()
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${deps})
  if(qt)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  vyr_precompile(${name} ${pch})
endfunction()

# vyr_layer(<name> [DEPS <targets>...] [QT])
# The rules library of the calling folder. QT runs the meta-object compiler.
function(vyr_layer name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  vyr_sources(sources OFF)
  vyr_library(${name} "${sources}" "${ARG_DEPS}" "${ARG_QT}" rules)
endfunction()

# vyr_windows(<name> DEPS <targets>...)
# The windows library of the calling folder (its windows/ subfolder), linking
# Qt Widgets; nothing when VYR_WIDGETS is OFF.
function(vyr_windows name)
  if(NOT VYR_WIDGETS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  vyr_sources(sources ON)
  vyr_library(${name} "${sources}" "${ARG_DEPS};Qt6::Widgets" ON windows)
endfunction()

# The test programs compile their sources in batches: each batch is one
# source that includes a few test sources, so the headers, the test
# framework's templates and the compiler's start are paid once per batch. A
# batch names its sources relative to itself, never by absolute path, so the
# compiler cache serves a checkout in another folder from this one's.
set(VYR_TEST_BATCH 16 CACHE STRING "Test sources compiled together in one batch; 1 compiles each alone")

# In `out`, the batches of `sources` for the test program `name`.
function(vyr_test_batches out name sources)
  if(VYR_TEST_BATCH LESS 2)
    set(${out} ${sources} PARENT_SCOPE)
    return()
  endif()
  set(dir ${CMAKE_CURRENT_BINARY_DIR}/${name}_batches)
  set(batches)
  set(content "")
  set(count 0)
  list(LENGTH sources left)
  foreach(source IN LISTS sources)
    file(RELATIVE_PATH relative ${dir} ${source})
    string(APPEND content "#include \"${relative}\"\n")
    math(EXPR count "${count} + 1")
    math(EXPR left "${left} - 1")
    if(count EQUAL VYR_TEST_BATCH OR left EQUAL 0)
      list(LENGTH batches index)
      set(batch ${dir}/batch_${index}.cpp)
      file(CONFIGURE OUTPUT ${batch} CONTENT "${content}")
      list(APPEND batches ${batch})
      set(content "")
      set(count 0)
    endif()
  endforeach()
  set(${out} ${batches} PARENT_SCOPE)
endfunction()

# Whether CTest runs each case of a test program in a process of its own
# (ON) or each program once, whole, in one process (OFF, the default). A
# whole program is how the cases must pass: each leaves nothing behind that
# another sees, in whatever order they run (GTEST_SHUFFLE and
# GTEST_RANDOM_SEED in the environment choose one), and it costs a third of
# the processor time of a process per case.
option(VYR_TEST_CASES "Register every test case with CTest on its own" OFF)
# The limit of one whole test program under CTest; the test programs' own
# watchdog stops a single case long before (VYR_TEST_TIMEOUT).
set(VYR_TEST_PROGRAM_TIMEOUT 1500 CACHE STRING "Seconds one whole test program may run under CTest")

# One test program made of `sources`, registered with CTest (as a whole or
# case by case, as VYR_TEST_CASES says), reusing the precompiled headers of
# kind `pch`.
function(vyr_test_program name sources deps qt pch)
  if(NOT sources)
    return()
  endif()
  vyr_test_batches(batches ${name} "${sources}")
  add_executable(${name} ${batches})
  target_link_libraries(${name} PRIVATE ${deps} GTest::gtest GTest::gmock)
  if(qt)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
  endif()
  vyr_precompile(${name} ${pch})
  if(VYR_TEST_CASES)
    gtest_discover_tests(${name}
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  else()
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
                                            TIMEOUT ${VYR_TEST_PROGRAM_TIMEOUT})
  endif()
endfunction()

# vyr_tests(<name> DEPS <targets>... [QT])
# The test program of the calling folder's rules (every .cpp below it except
# those in windows/). It links no Qt Widgets.
function(vyr_tests name)
  cmake_parse_arguments(ARG "QT" "" "DEPS" ${ARGN})
  vyr_sources(sources OFF)
  vyr_test_program(${name} "${sources}" "${ARG_DEPS};vyr_testsupport" "${ARG_QT}" tests)
endfunction()

# vyr_windows_tests(<name> DEPS <targets>...)
# The test program of the calling folder's windows/ subfolder; nothing when
# VYR_WIDGETS is OFF.
function(vyr_windows_tests name)
  if(NOT VYR_WIDGETS)
    return()
  endif()
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  vyr_sources(sources ON)
  vyr_test_program(${name} "${sources}" "${ARG_DEPS};vyr_testsupport_windows" ON windows_tests)
endfunction()
