# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The engine, session and results libraries, the keyed containers, the command line's options
# and the command-line program need QtCore alone.
# Two checks keep it so:
#
# - In the no-window build (TWH_GUI=OFF) QtCore's include folders are cut down to QtCore's own:
#   Qt's include root holds every module's folder side by side, so without this an
#   #include <QtGui/QImage> in the engine would still compile. Here it fails to compile.
# - twh_nowindow_probe links every object of those libraries whole (not only what the
#   command-line program happens to call) against QtCore and libdeflate, so a call into QtGui or
#   QtWidgets anywhere in them fails the link.

if(NOT TWH_GUI)
  # QtCore and Qt's platform target (which QtCore links) both name the include root.
  set(twh_core_only ${CMAKE_BINARY_DIR}/qtcore-include)
  foreach(qt_target Qt6::Core Qt6::Platform)
    if(NOT TARGET ${qt_target})
      continue()
    endif()
    get_target_property(twh_includes ${qt_target} INTERFACE_INCLUDE_DIRECTORIES)
    set(twh_filtered_includes)
    foreach(dir ${twh_includes})
      if(IS_DIRECTORY ${dir}/QtCore)
        # The include root: replaced by one that holds only QtCore's folder.
        file(MAKE_DIRECTORY ${twh_core_only})
        file(CREATE_LINK ${dir}/QtCore ${twh_core_only}/QtCore SYMBOLIC)
        list(APPEND twh_filtered_includes ${twh_core_only})
      else()
        list(APPEND twh_filtered_includes ${dir})
      endif()
    endforeach()
    set_property(TARGET ${qt_target} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${twh_filtered_includes})
  endforeach()
endif()

function(twh_nowindow_probe)
  add_executable(twh_nowindow_probe ${CMAKE_SOURCE_DIR}/cmake/nowindow-probe.cpp)
  twh_warnings(twh_nowindow_probe)
  set(libs cli_options results session engine picturecodecs keyed digestcache platform)
  set(archives)
  foreach(lib ${libs})
    list(APPEND archives $<TARGET_FILE:${lib}>)
  endforeach()
  add_dependencies(twh_nowindow_probe ${libs})
  # The archives go in by hand, not as linked targets, so that their own usage requirements
  # cannot bring in any library but the ones named here (the digest cache's SQLite and xxhash).
  target_link_libraries(twh_nowindow_probe PRIVATE -Wl,--whole-archive ${archives} -Wl,--no-whole-archive
                                                   Qt6::Core PkgConfig::LIBDEFLATE PkgConfig::SQLITE3
                                                   PkgConfig::LIBXXHASH PkgConfig::LIBJPEG PkgConfig::LIBPNG
                                                   PkgConfig::LIBWEBP PkgConfig::LIBTIFF PkgConfig::LIBHEIF
                                                   Threads::Threads)
endfunction()
