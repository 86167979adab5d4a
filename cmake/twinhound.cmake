# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared helpers for Twinhound's targets.

# Our own code compiles without warnings; third-party headers come in as system headers.
# TWH_WERROR makes them errors (./test); a packager's build only shows them.
function(twh_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic)
  if(TWH_WERROR)
    target_compile_options(${target} PRIVATE -Werror)
  endif()
  # GCC 12 at -O2 and above reports -Wrestrict inside libstdc++'s own std::string code (a
  # memcpy in char_traits.h "may overlap up to 9223372036854775813 bytes") where strings are
  # concatenated: a known false positive of that compiler in the library, not in our code, so
  # only GCC 12 is told to skip that one check.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_GREATER_EQUAL 12
     AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
    target_compile_options(${target} PRIVATE -Wno-restrict)
  endif()
  if(TWH_SANITIZE)
    target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-omit-frame-pointer
                                             -fno-sanitize-recover=undefined)
    target_link_options(${target} PRIVATE -fsanitize=address,undefined)
  endif()
endfunction()

# Precompiled headers (TWH_PCH): the Qt, GoogleTest and standard headers that most files
# include are compiled once per kind of target and build, not once per file. There is one
# header set per kind: "core" (QtCore), "gui" (QtWidgets), "gtest" (QtCore and GoogleTest) and
# "qtest" (QtWidgets and QtTest). Each set is compiled in a small host target that links what
# that kind links, so that it sees the same flags and definitions, and every target of the
# kind reuses it. A target whose definitions differ (a library that brings its own -D) compiles
# the set for itself. Off by default: a file that forgets an include still compiles with it,
# so a build without it (the Debian configuration of ./test, a packager's build) is the proof.
# With GCC 12 the headers read from a precompiled set lose their system-header standing, so at
# -O2 and above its optimiser's false warnings inside libstdc++ (-Wstringop-overflow in
# char_traits.h) are no longer silenced: there, use it only in unoptimised builds. clang keeps
# the standing.
set(twh_pch_core
    <algorithm> <array> <atomic> <cerrno> <cstdint> <cstdio> <cstdlib> <cstring> <functional>
    <map> <memory> <optional> <set> <string> <string_view> <unordered_map> <utility> <vector>
    <QByteArray> <QCoreApplication> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QList>
    <QLocale> <QObject> <QString> <QStringList> <QVariant>)
set(twh_pch_gui ${twh_pch_core}
    <QAction> <QApplication> <QCheckBox> <QDialog> <QHeaderView> <QLabel> <QLineEdit> <QMenu>
    <QPainter> <QPushButton> <QTreeView> <QWidget>)
set(twh_pch_gtest ${twh_pch_core} <QTemporaryDir> <gmock/gmock.h> <gtest/gtest.h>)
set(twh_pch_qtest ${twh_pch_gui} <QSignalSpy> <QTemporaryDir> <QTest>)

# What the host target of each kind links.
set(twh_pch_core_libs Qt6::Core)
set(twh_pch_gui_libs Qt6::Widgets Qt6::DBus)
set(twh_pch_gtest_libs Qt6::Core GTest::gtest GTest::gmock)
set(twh_pch_qtest_libs Qt6::Widgets Qt6::DBus Qt6::Test)

# twh_use_pch(TARGET KIND [OWN]): TARGET uses the precompiled headers of KIND; with OWN it
# compiles them itself (its definitions differ from the host's).
function(twh_use_pch target kind)
  if(NOT TWH_PCH)
    return()
  endif()
  if("OWN" IN_LIST ARGN)
    target_precompile_headers(${target} PRIVATE ${twh_pch_${kind}})
  else()
    # The host is made where its first user is: QtTest defines the test folder's paths, so
    # the test kinds' hosts must live in that folder too.
    if(NOT TARGET twh_pch_${kind})
      add_library(twh_pch_${kind} OBJECT ${CMAKE_SOURCE_DIR}/cmake/pch.cpp)
      set_target_properties(twh_pch_${kind} PROPERTIES AUTOMOC OFF)
      if(kind MATCHES "test$")
        twh_test_options(twh_pch_${kind})
      else()
        twh_warnings(twh_pch_${kind})
      endif()
      target_link_libraries(twh_pch_${kind} PRIVATE ${twh_pch_${kind}_libs})
      target_precompile_headers(twh_pch_${kind} PRIVATE ${twh_pch_${kind}})
    endif()
    target_precompile_headers(${target} REUSE_FROM twh_pch_${kind})
  endif()
endfunction()

# One static library per folder: every .cpp directly in DIR (not in sub-folders).
# New files are picked up at the next build without editing a CMakeLists.txt.
# PCH KIND picks its precompiled headers (core unless told; PCH_OWN: its own copy of them).
function(twh_library name dir)
  cmake_parse_arguments(L "PCH_OWN" "PCH" "" ${ARGN})
  if(NOT L_PCH)
    set(L_PCH core)
  endif()
  file(GLOB sources CONFIGURE_DEPENDS ${dir}/*.cpp ${dir}/*.h ${dir}/*.qrc)
  add_library(${name} STATIC ${sources})
  # moc must run again when the globbed file list changes (a new Q_OBJECT header), which the
  # moc step's own dependencies do not notice: drop its time stamp when the list differs.
  set(list_file ${CMAKE_CURRENT_BINARY_DIR}/${name}_sources.txt)
  set(old_list "")
  if(EXISTS ${list_file})
    file(READ ${list_file} old_list)
  endif()
  if(NOT old_list STREQUAL "${sources}")
    file(WRITE ${list_file} "${sources}")
    file(REMOVE ${CMAKE_CURRENT_BINARY_DIR}/${name}_autogen/timestamp)
  endif()
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  twh_warnings(${name})
  if(L_PCH_OWN)
    twh_use_pch(${name} ${L_PCH} OWN)
  else()
    twh_use_pch(${name} ${L_PCH})
  endif()
endfunction()

# The test programs' compile options: the warnings, and TWH_TEST_COMPILE_OPTIONS after the
# build type's own (./test builds clang's test programs with -O0: clang warns in its front
# end, at any optimisation level, so the test code's proof costs no optimiser there).
set(TWH_TEST_COMPILE_OPTIONS "" CACHE STRING "Extra compile options for the test programs only")
function(twh_test_options target)
  twh_warnings(${target})
  # A fixture in a file's anonymous namespace is the base of its tests; in a unity build's unit
  # GCC takes the file for a header and warns about that.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  if(TWH_TEST_COMPILE_OPTIONS)
    target_compile_options(${target} PRIVATE ${TWH_TEST_COMPILE_OPTIONS})
  endif()
endfunction()

# The GoogleTest files of DIR (test_*.cpp) build into one program, ${folder}_tests, compiled
# TWH_TEST_UNITY_BATCH files to a unit (a unity build: the headers and the library templates
# that every test file instantiates are compiled once per unit, not once per file, which halves
# the tests' compile time). ctest still runs each file as a test of its own: its suites, found
# in the file, are its --gtest_filter; ${folder}_tests_listed fails when the program holds a test
# that no file's filter takes; a file's "// ctest environment: NAME=VALUE" lines add to its
# entry's environment. Every tst_*.cpp is a QtTest program of its own (run offscreen).
# All link LIBS (GUI_LIBS too for the QtTest programs). Each test runs with its own HOME and XDG
# folders under the build tree so that it never touches the tester's settings or Trash.
set(TWH_TEST_UNITY_BATCH 4 CACHE STRING "Test files of a folder compiled as one unit (0: the whole folder)")
# The config folder's path is at least TWH_TEST_CONFIG_PATH_LENGTH characters long wherever the
# build folder lies: system libraries behave differently with long paths (fontconfig leaks the
# ones it cannot keep in its own buffer, see tests/lsan.supp), and a short clone path must not
# hide what a long one shows.
set(TWH_TEST_CONFIG_PATH_LENGTH 160)
# The runtime folders, where tests start servers with sockets (a compositor, a bus), must be short
# whatever the length of the build folder's path: a socket's path holds at most 107 bytes. They
# lie in /tmp, in a folder named after the build folder, and are made (mode 0700) by the fixture
# test_runtime_folders before the tests that use them, so that a /tmp emptied since the configure
# costs nothing (tests/CMakeLists.txt).
string(MD5 twh_binary_hash "${CMAKE_BINARY_DIR}")
string(SUBSTRING "${twh_binary_hash}" 0 12 twh_binary_hash)
set(TWH_TEST_RUNTIME_ROOT "/tmp/twinhound-tests-${twh_binary_hash}")
function(twh_test_environment test home_name)
  set(home ${CMAKE_BINARY_DIR}/testhome/${home_name})
  set(config ${home}/config)
  string(LENGTH "${config}" length)
  if(length LESS TWH_TEST_CONFIG_PATH_LENGTH)
    math(EXPR pad "${TWH_TEST_CONFIG_PATH_LENGTH} - ${length} - 1")
    string(REPEAT "x" ${pad} padding)
    string(APPEND config "-${padding}")
  endif()
  string(MD5 runtime "${home_name}")
  string(SUBSTRING "${runtime}" 0 12 runtime)
  set(runtime ${TWH_TEST_RUNTIME_ROOT}/${runtime})
  file(MAKE_DIRECTORY ${config} ${home}/data ${home}/cache)
  set_property(GLOBAL APPEND PROPERTY TWH_TEST_RUNTIME_FOLDERS ${runtime})
  set_tests_properties(${test} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${config};XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${runtime};TWH_SOURCE_DIR=${CMAKE_SOURCE_DIR};TWH_BINARY_DIR=${CMAKE_BINARY_DIR}"
    FIXTURES_REQUIRED twh_runtime_folders
    TIMEOUT 600)
endfunction()

# The test suites one test file declares.
function(twh_gtest_suites src out)
  file(READ ${src} text)
  string(REGEX MATCHALL "\n[ \t]*(TYPED_TEST_P|TYPED_TEST|TEST_F|TEST_P|TEST)\\([ \t\r\n]*[A-Za-z0-9_]+"
         hits "${text}")
  set(suites)
  foreach(hit ${hits})
    string(REGEX REPLACE ".*\\([ \t\r\n]*" "" suite "${hit}")
    list(APPEND suites ${suite})
  endforeach()
  list(REMOVE_DUPLICATES suites)
  if(NOT suites)
    message(FATAL_ERROR "${src} declares no test suite that the build can find")
  endif()
  set(${out} ${suites} PARENT_SCOPE)
endfunction()

function(twh_tests dir)
  cmake_parse_arguments(T "" "" "LIBS;GUI_LIBS" ${ARGN})
  file(GLOB gtests CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/helper_*.cpp)
  if(NOT TWH_GUI)
    set(qtests)
  endif()
  get_filename_component(folder ${dir} NAME)
  # The helpers are compiled once per folder, not once per test program.
  set(helper_objects)
  if(helpers AND (gtests OR qtests))
    add_library(${folder}_test_helpers OBJECT ${helpers})
    twh_test_options(${folder}_test_helpers)
    target_include_directories(${folder}_test_helpers PRIVATE ${CMAKE_SOURCE_DIR} ${dir})
    if(gtests)
      target_link_libraries(${folder}_test_helpers PRIVATE ${T_LIBS} GTest::gtest GTest::gmock)
      twh_use_pch(${folder}_test_helpers gtest)
    else()
      target_link_libraries(${folder}_test_helpers PRIVATE ${T_LIBS} ${T_GUI_LIBS} Qt6::Test)
      twh_use_pch(${folder}_test_helpers qtest)
    endif()
    set(helper_objects $<TARGET_OBJECTS:${folder}_test_helpers>)
  endif()

  if(gtests)
    set(program ${folder}_tests)
    add_executable(${program} ${gtests} ${helper_objects})
    set_target_properties(${program} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${TWH_TEST_UNITY_BATCH})
    twh_test_options(${program})
    target_include_directories(${program} PRIVATE ${CMAKE_SOURCE_DIR} ${dir})
    target_link_libraries(${program} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    twh_use_pch(${program} gtest)
    set(all_filters)
    set(folder_suites)
    foreach(src ${gtests})
      get_filename_component(name ${src} NAME_WE)
      twh_gtest_suites(${src} suites)
      # The filter takes every suite with the names gtest gives its parameterised
      # ("Prefix/Suite.Test/0") and typed ("Suite/0.Test") instances.
      set(patterns)
      foreach(suite ${suites})
        if(suite IN_LIST folder_suites)
          message(FATAL_ERROR "${src}: the suite ${suite} is declared in another test file of ${dir} too")
        endif()
        list(APPEND folder_suites ${suite})
        list(APPEND patterns "${suite}.*" "*/${suite}.*" "${suite}/*" "*/${suite}/*")
      endforeach()
      list(JOIN patterns ":" filter)
      list(APPEND all_filters "${filter}")
      add_test(NAME ${folder}_${name} COMMAND ${program} --gtest_filter=${filter})
      twh_test_environment(${folder}_${name} ${folder}_${name})
      # A line "// ctest environment: NAME=VALUE" in the file adds to its entry's environment.
      file(STRINGS ${src} extra_environment REGEX "^// ctest environment: ")
      foreach(line ${extra_environment})
        string(REPLACE "// ctest environment: " "" variable "${line}")
        set_property(TEST ${folder}_${name} APPEND PROPERTY ENVIRONMENT "${variable}")
      endforeach()
    endforeach()
    list(JOIN all_filters ":" all)
    add_test(NAME ${program}_listed
             COMMAND ${CMAKE_COMMAND} -DPROGRAM=$<TARGET_FILE:${program}> "-DFILTER=-${all}"
                     -P ${CMAKE_SOURCE_DIR}/cmake/check-gtest-listed.cmake)
  endif()

  foreach(src ${qtests})
    get_filename_component(name ${src} NAME_WE)
    set(target ${folder}_${name})
    add_executable(${target} ${src} ${helper_objects})
    twh_test_options(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${dir})
    target_link_libraries(${target} PRIVATE ${T_LIBS} ${T_GUI_LIBS} Qt6::Test)
    twh_use_pch(${target} qtest)
    add_test(NAME ${target} COMMAND ${target})
    twh_test_environment(${target} ${target})
  endforeach()
endfunction()
