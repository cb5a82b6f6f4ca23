# Installing Velkar as a desktop program, and packing it as a Debian package.
#
#   cmake --install build [--prefix /usr]      the program, its man page, its
#                                              desktop entry, its file type for
#                                              .zrk, its icons, its AppStream data
#   cpack --config build/CPackConfig.cmake -G DEB
#
# The program links Qt from the system; it is installed without an RPATH, so
# the installed binary never looks into a build tree.

include(GNUInstallDirs)

set(CMAKE_SKIP_INSTALL_RPATH OFF)
set(CMAKE_INSTALL_RPATH "")
set_target_properties(velkar PROPERTIES INSTALL_RPATH "" INSTALL_RPATH_USE_LINK_PATH OFF)

install(TARGETS velkar RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# Written by tools/manpage from the options table, compressed.
install(FILES ${VELKAR_MAN_PAGE}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)

# The desktop entry and the AppStream data share the id VELKAR_APP_ID (set in
# the top-level CMakeLists.txt, where the program takes it as its desktop file
# name too).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/${VELKAR_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
configure_file(${PROJECT_SOURCE_DIR}/packaging/velkar.metainfo.xml.in
               ${PROJECT_BINARY_DIR}/packaging/${VELKAR_APP_ID}.metainfo.xml @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELKAR_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
# The file type application/x-wellfang-skin for *.zrk, which the desktop entry
# opens; the system's mime database picks it up (on Debian by a dpkg trigger).
install(FILES ${PROJECT_SOURCE_DIR}/packaging/velkar-mime.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velkar.xml)

# The template of "Neu", written at build time by tools/demo-skin; the program
# finds it in share/velkar/template beside its bin/.
install(DIRECTORY ${PROJECT_BINARY_DIR}/share/velkar/template/ DESTINATION ${CMAKE_INSTALL_DATADIR}/velkar/template)

# The icons are rendered at build time by tools/icons.
foreach(size IN LISTS VELKAR_ICON_SIZES)
  install(FILES ${VELKAR_ICON_ROOT}/hicolor/${size}x${size}/apps/velkar.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

# The copyright file and the Debian changelog, in the folder Debian names after
# the package (share/doc/velkar; GNUInstallDirs would say share/doc/Velkar).
# The changelog is compressed without a name or time, as lintian asks.
set(VELKAR_DOC_DIR ${CMAKE_INSTALL_DATAROOTDIR}/doc/velkar)
install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${VELKAR_DOC_DIR})
add_custom_command(
  OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging
  COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
          ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
  COMMAND ${VELKAR_GZIP} -9nf ${PROJECT_BINARY_DIR}/packaging/changelog.Debian
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/changelog.Debian
  COMMENT "Compressing the Debian changelog"
  VERBATIM)
add_custom_target(velkar_debian_changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.Debian.gz DESTINATION ${VELKAR_DOC_DIR})

# --- Debian package ---------------------------------------------------------

set(CPACK_PACKAGE_NAME velkar)
set(CPACK_PACKAGE_VENDOR "Velkar")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VERSION_MAJOR ${PROJECT_VERSION_MAJOR})
set(CPACK_PACKAGE_VERSION_MINOR ${PROJECT_VERSION_MINOR})
set(CPACK_PACKAGE_VERSION_PATCH ${PROJECT_VERSION_PATCH})
set(CPACK_PACKAGE_CONTACT "Velkar maintainers <velkar@example.org>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Skin editor for the Wellfang player / Skin-Editor für Wellfang")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)

set(CPACK_DEBIAN_PACKAGE_NAME velkar)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Velkar maintainers <velkar@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://example.org/velkar")
# dpkg-shlibdeps (dpkg-dev) derives Depends from the libraries the binary links:
# libqt6widgets6, libqt6gui6, libqt6core6 and the C++ runtime. Qt's German texts
# are data the program loads at start, which no library link shows; CPack puts
# the shlibdeps after this.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-translations-l10n")
# The long description; CPack puts the summary above it as the synopsis line
# and indents the rest as the control file wants it.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION
"Velkar edits .zrk skins of the Wellfang recorder and player: it shows the
skin's pages as the player draws them, lets the author move and resize every
element with the mouse or four number fields, replace its state bitmaps and
the fixed bitmaps, and saves a new skin file that keeps every value it does
not edit.

Velkar bearbeitet .zrk-Skins des Wellfang-Recorders und -Players: Es zeigt
die Seiten des Skins so, wie der Player sie zeichnet, verschiebt und skaliert
jedes Element mit der Maus oder über vier Zahlenfelder, ersetzt seine Bilder
und die festen Bilder und speichert eine neue Skin-Datei, die alle nicht
bearbeiteten Werte beibehält.")

set(CPACK_GENERATOR DEB)
set(CPACK_SOURCE_GENERATOR TGZ)
set(CPACK_SOURCE_IGNORE_FILES "/\\\\.git/" "/build[^/]*/")

include(CPack)
