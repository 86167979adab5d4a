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

# One static library per folder: every .cpp directly in DIR (not in sub-folders).
# New files are picked up at the next build without editing a CMakeLists.txt.
function(twh_library name dir)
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
endfunction()

# Every test_*.cpp in DIR becomes a GoogleTest executable and every tst_*.cpp a QtTest
# executable (run offscreen), each linked to LIBS. Each test runs with its own HOME and XDG
# folders under the build tree so that it never touches the tester's settings or Trash.
function(twh_tests dir)
  cmake_parse_arguments(T "" "" "LIBS;GUI_LIBS" ${ARGN})
  file(GLOB gtests CONFIGURE_DEPENDS ${dir}/test_*.cpp)
  file(GLOB qtests CONFIGURE_DEPENDS ${dir}/tst_*.cpp)
  file(GLOB helpers CONFIGURE_DEPENDS ${dir}/helper_*.cpp)
  set(kinds)
  foreach(src ${gtests})
    list(APPEND kinds "g|${src}")
  endforeach()
  if(TWH_GUI)
    foreach(src ${qtests})
      list(APPEND kinds "q|${src}")
    endforeach()
  endif()
  foreach(entry ${kinds})
    string(SUBSTRING "${entry}" 0 1 kind)
    string(SUBSTRING "${entry}" 2 -1 src)
    get_filename_component(name ${src} NAME_WE)
    get_filename_component(folder ${dir} NAME)
    set(target ${folder}_${name})
    add_executable(${target} ${src} ${helpers})
    twh_warnings(${target})
    target_include_directories(${target} PRIVATE ${CMAKE_SOURCE_DIR} ${dir})
    if(kind STREQUAL "g")
      target_link_libraries(${target} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
    else()
      target_link_libraries(${target} PRIVATE ${T_LIBS} ${T_GUI_LIBS} Qt6::Test)
    endif()
    set(home ${CMAKE_BINARY_DIR}/testhome/${target})
    file(MAKE_DIRECTORY ${home}/config ${home}/data ${home}/cache ${home}/runtime)
    file(CHMOD ${home}/runtime PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
    add_test(NAME ${target} COMMAND ${target})
    set_tests_properties(${target} PROPERTIES
      ENVIRONMENT "QT_QPA_PLATFORM=offscreen;HOME=${home};XDG_CONFIG_HOME=${home}/config;XDG_DATA_HOME=${home}/data;XDG_CACHE_HOME=${home}/cache;XDG_RUNTIME_DIR=${home}/runtime;TWH_SOURCE_DIR=${CMAKE_SOURCE_DIR};TWH_BINARY_DIR=${CMAKE_BINARY_DIR}"
      TIMEOUT 600)
  endforeach()
endfunction()
