# SPDX-FileCopyrightText: 2026 The Twinhound developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Installation and the two .deb packages:
#   twinhound-cli  the command-line program and its man page (QtCore and libdeflate only)
#   twinhound      the desktop program, its data folder, desktop entry, icons, MIME type,
#                  AppStream metainfo and man page
# Each carries its copyright file and changelog under share/doc/<package>/.
include(GNUInstallDirs)

# The project has no web site of its own yet: without these the packages name no home page and
# the metainfo no address at all, rather than one that leads nowhere.
set(TWH_HOMEPAGE "" CACHE STRING "The project's home page, for the packages and AppStream (none if empty)")
set(TWH_BUGTRACKER "" CACHE STRING "Where bugs are reported, for AppStream (none if empty)")
set(TWH_SCREENSHOT_BASE "" CACHE STRING
    "Where AppStream finds the screenshots of docs/ (main-window.png and the others; none if empty)")
set(TWH_APPSTREAM_ID "org.twinhound.Twinhound")

set(TWH_APPSTREAM_URLS "")
if(TWH_HOMEPAGE)
  string(APPEND TWH_APPSTREAM_URLS "  <url type=\"homepage\">${TWH_HOMEPAGE}</url>\n")
endif()
if(TWH_BUGTRACKER)
  string(APPEND TWH_APPSTREAM_URLS "  <url type=\"bugtracker\">${TWH_BUGTRACKER}</url>\n")
endif()
set(TWH_APPSTREAM_SCREENSHOTS "")
if(TWH_SCREENSHOT_BASE)
  set(TWH_APPSTREAM_SCREENSHOTS "  <screenshots>
    <screenshot type=\"default\">
      <caption>The main window after a scan, with all duplicates marked</caption>
      <image>${TWH_SCREENSHOT_BASE}/main-window.png</image>
    </screenshot>
    <screenshot>
      <caption>Adding a folder to search or to exclude</caption>
      <image>${TWH_SCREENSHOT_BASE}/location-dialog.png</image>
    </screenshot>
    <screenshot>
      <caption>The picture viewer beside the result list</caption>
      <image>${TWH_SCREENSHOT_BASE}/picture-viewer.png</image>
    </screenshot>
  </screenshots>
")
endif()

set(twh_pkg_dir ${CMAKE_BINARY_DIR}/packaging)
file(MAKE_DIRECTORY ${twh_pkg_dir})
configure_file(${CMAKE_SOURCE_DIR}/packaging/copyright ${twh_pkg_dir}/copyright @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/changelog ${twh_pkg_dir}/changelog @ONLY)
configure_file(${CMAKE_SOURCE_DIR}/packaging/twinhound.metainfo.xml.in
               ${twh_pkg_dir}/${TWH_APPSTREAM_ID}.metainfo.xml @ONLY)

# Man pages and changelogs go in gzipped, without a time stamp (gzip -n), as Debian wants them.
find_program(GZIP gzip REQUIRED)
set(twh_gzipped)
function(twh_gzip source output)
  add_custom_command(OUTPUT ${output}
    COMMAND ${GZIP} -9n -c ${source} > ${output}
    DEPENDS ${source}
    VERBATIM)
  set(twh_gzipped ${twh_gzipped} ${output} PARENT_SCOPE)
endfunction()
twh_gzip(${CMAKE_SOURCE_DIR}/packaging/twinhound-cli.1 ${twh_pkg_dir}/twinhound-cli.1.gz)
twh_gzip(${twh_pkg_dir}/changelog ${twh_pkg_dir}/changelog.gz)
if(TWH_GUI)
  twh_gzip(${CMAKE_SOURCE_DIR}/packaging/twinhound.1 ${twh_pkg_dir}/twinhound.1.gz)
endif()
add_custom_target(twinhound_packaging ALL DEPENDS ${twh_gzipped})

function(twh_package_docs component package)
  install(FILES ${twh_pkg_dir}/copyright ${twh_pkg_dir}/changelog.gz
          DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/${package} COMPONENT ${component})
endfunction()

install(TARGETS twinhound-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT cli)
install(FILES ${twh_pkg_dir}/twinhound-cli.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT cli)
twh_package_docs(cli twinhound-cli)

if(TWH_GUI)
  install(TARGETS twinhound RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT gui)
  # The data folder (help page, end-of-scan sound): found at ../share/twinhound from the
  # installed program.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/twinhound COMPONENT gui)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
          COMPONENT gui)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound-session.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
          COMPONENT gui)
  install(FILES ${twh_pkg_dir}/${TWH_APPSTREAM_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo
          COMPONENT gui)
  # The PNG sizes are drawn at build time (app/CMakeLists.txt, twinhound_icons).
  install(DIRECTORY ${CMAKE_BINARY_DIR}/icons/ DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor COMPONENT gui)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
          COMPONENT gui)
  install(FILES ${twh_pkg_dir}/twinhound.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT gui)
  twh_package_docs(gui twinhound)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL cli)
if(TWH_GUI)
  list(APPEND CPACK_COMPONENTS_ALL gui)
endif()
set(CPACK_PACKAGE_NAME twinhound)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${TWH_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${TWH_MAINTAINER}")
if(TWH_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${TWH_HOMEPAGE}")
endif()
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_CLI_PACKAGE_NAME twinhound-cli)
set(CPACK_DEBIAN_CLI_DESCRIPTION "duplicate file finder for the command line
Twinhound finds duplicate files: byte by byte, by CRC-32, by name, or the
empty ones. twinhound-cli runs its search engine without a window and prints
the groups of duplicates, one path a line, for scripts; it can also read the
searches saved by the desktop program and export the results as CSV or HTML.
It needs no graphical library.")

set(CPACK_DEBIAN_GUI_PACKAGE_NAME twinhound)
# The picture viewer reads webp, tiff and svg through Qt's image plugins; qt6-wayland lets the
# window run as a Wayland client (without it Qt falls back to XWayland).
set(CPACK_DEBIAN_GUI_PACKAGE_RECOMMENDS "xdg-utils, qt6-image-formats-plugins, libqt6svg6, qt6-wayland")
set(CPACK_DEBIAN_GUI_DESCRIPTION "duplicate file finder for the desktop
Twinhound finds duplicate files and helps you get rid of them: point it at
your folders, pick a method (byte by byte, CRC-32, same names or empty files),
scan, and see numbered groups of identical files. Mark the copies you don't
need and copy, move, trash, delete or rename them, preview pictures, save
searches as session files and export the results as CSV or linked HTML pages.
The command-line program is in the package twinhound-cli.")
# The source tarball (scripts/release): twinhound-VERSION.tar.gz, the tree without its build
# folders (build*/ at the top, as .gitignore has them), git's files and editor leftovers. CPack
# matches the patterns against whole paths, so they are anchored at the source folder, whose own
# path may hold "build".
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_PACKAGE_FILE_NAME "twinhound-${PROJECT_VERSION}")
string(REGEX REPLACE "([][+.*()^$?|\\])" "\\\\\\1" twh_source_pattern "${CMAKE_SOURCE_DIR}")
set(CPACK_SOURCE_IGNORE_FILES
    "^${twh_source_pattern}/build[^/]*(/|$)"
    "^${twh_source_pattern}/\\.git(/|$)"
    "^${twh_source_pattern}/\\.cache(/|$)"
    "^${twh_source_pattern}/compile_commands\\.json$"
    "\\.swp$"
    "~$")
include(CPack)
