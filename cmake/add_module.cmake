# One static library per module. A module declared without QT has no Qt include path,
# so a Qt header in a Qt-free module fails the build.
#   add_module(name [QT] SOURCES ... DEPENDS ... PRIVATE_DEPENDS ...)
# With no SOURCES the module takes every *.cpp in its folder.
function(add_module name)
  cmake_parse_arguments(arg "QT" "" "SOURCES;DEPENDS;PRIVATE_DEPENDS" ${ARGN})
  if(NOT arg_SOURCES)
    file(GLOB arg_SOURCES CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  endif()
  if(NOT arg_SOURCES)
    set(arg_SOURCES ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
  endif()
  # Headers are listed too, so that the automatic moc sees every Q_OBJECT header, also one that
  # appears in a later re-glob of an existing build folder.
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(APPEND arg_SOURCES ${headers})
  add_library(${name} STATIC ${arg_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${arg_DEPENDS} PRIVATE ${arg_PRIVATE_DEPENDS})
  if(arg_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets Qt6::Svg Qt6::PrintSupport)
    # Qt's lower-case keyword macros (emit, signals, slots) would rewrite ordinary identifiers:
    # write Q_EMIT, Q_SIGNALS and Q_SLOTS instead.
    target_compile_definitions(${name} PUBLIC QT_NO_KEYWORDS)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    rerun_moc_when_files_change(${name} ${arg_SOURCES})
    veltrane_precompile(${name} QT)
  elseif(arg_PRIVATE_DEPENDS MATCHES "Qt6::")
    # Qt inside makes its code position independent, unlike the other Qt-free modules.
    veltrane_precompile(${name} PIC)
  else()
    veltrane_precompile(${name})
  endif()
endfunction()

# The automatic moc of an existing build folder does not notice files that a re-glob adds: when a
# target's file list changes, its moc time stamp is removed so that the moc step runs again.
function(rerun_moc_when_files_change target)
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${target}_files.txt)
  string(JOIN "\n" content ${ARGN})
  set(previous "")
  if(EXISTS ${list_file})
    file(READ ${list_file} previous)
  endif()
  if(NOT previous STREQUAL content)
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${target}_autogen/timestamp)
    file(WRITE ${list_file} "${content}")
  endif()
endfunction()

# One test program per module; every TEST becomes its own CTest entry.
#   add_module_tests(name [QT] DEPENDS ...)
function(add_module_tests name)
  cmake_parse_arguments(arg "QT" "" "DEPENDS" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  if(NOT sources)
    return()  # a module whose tests are not written yet
  endif()
  file(GLOB headers CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  list(APPEND sources ${headers})
  add_executable(${name} ${sources})
  add_dependencies(test_programs ${name})
  target_link_libraries(${name} PRIVATE ${arg_DEPENDS} test_support GTest::gtest GTest::gmock)
  if(arg_QT)
    target_link_libraries(${name} PRIVATE test_support_qt)
    set_target_properties(${name} PROPERTIES AUTOMOC ON)
    rerun_moc_when_files_change(${name} ${sources})
    veltrane_precompile(${name} QT TESTS)
  else()
    target_link_libraries(${name} PRIVATE test_support_main)
    veltrane_precompile(${name} TESTS)
  endif()
  target_compile_definitions(${name} PRIVATE TEST_DATA_DIR="${PROJECT_SOURCE_DIR}/tests/data"
    RESOURCES_DIR="${PROJECT_SOURCE_DIR}/resources")
  gtest_discover_tests(${name}
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
               ENVIRONMENT_MODIFICATION "TEST_OUTPUT_DIR=set:${PROJECT_BINARY_DIR}/test-output")
endfunction()

# The Qt, test and standard headers most files include, compiled once per kind of target and
# shared: parsing them is most of the compile time of a window module or a test program, and one
# precompiled Qt and test header is some hundreds of megabytes, too many to keep one per target.
#   veltrane_precompile(target [QT] [TESTS] [PIC])
function(veltrane_precompile target)
  cmake_parse_arguments(arg "QT;TESTS;PIC" "" "" ${ARGN})
  if(NOT VELTRANE_PRECOMPILE_HEADERS)
    return()
  endif()
  set(donor veltrane_pch)
  if(arg_QT)
    string(APPEND donor _qt)
  endif()
  if(arg_TESTS)
    string(APPEND donor _tests)
  endif()
  if(arg_PIC)
    string(APPEND donor _pic)
  endif()
  if(NOT TARGET ${donor})
    # A library of one empty file whose compile options match the targets that reuse its header.
    add_library(${donor} STATIC ${PROJECT_SOURCE_DIR}/cmake/empty.cpp)
    if(arg_PIC)
      set_target_properties(${donor} PROPERTIES POSITION_INDEPENDENT_CODE ON)
    endif()
    set(headers <string> <vector> <functional> <memory> <optional> <map> <algorithm>)
    if(arg_QT)
      target_link_libraries(${donor} PUBLIC Qt6::Widgets Qt6::Svg Qt6::PrintSupport)
      target_compile_definitions(${donor} PUBLIC QT_NO_KEYWORDS)
      list(PREPEND headers <QtWidgets>)
    endif()
    if(arg_TESTS)
      target_link_libraries(${donor} PUBLIC GTest::gtest GTest::gmock)
      list(APPEND headers <gtest/gtest.h> <gmock/gmock.h>)
    endif()
    target_precompile_headers(${donor} PRIVATE ${headers})
  endif()
  target_precompile_headers(${target} REUSE_FROM ${donor})
endfunction()
