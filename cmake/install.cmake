# Installation and the .deb package.
include(GNUInstallDirs)

install(TARGETS twinhound-cli RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound-cli.1 DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
if(TWH_GUI)
  install(TARGETS twinhound RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  # The data folder (help page, end-of-scan sound, images): found at ../share/twinhound from
  # the installed program.
  install(DIRECTORY ${CMAKE_SOURCE_DIR}/data/ DESTINATION ${CMAKE_INSTALL_DATADIR}/twinhound)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound-session.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound.png DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/64x64/apps)
  install(FILES ${CMAKE_SOURCE_DIR}/packaging/twinhound.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME twinhound)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "Twinhound developers <twinhound@example.invalid>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Duplicate file finder for the desktop and the command line")
set(CPACK_PACKAGE_DESCRIPTION "Twinhound finds duplicate files (byte by byte, by CRC32, by name, or empty files), shows them in numbered groups and lets you mark, copy, move, trash, delete or rename the copies you don't need.")
set(CPACK_DEBIAN_PACKAGE_SECTION utils)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "xdg-utils")
set(CPACK_STRIP_FILES ON)
include(CPack)
