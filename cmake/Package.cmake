# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package, made by `cpack -G DEB` in a Release build folder. It holds the install
# component "package", which a per-user `cmake --install` leaves out (EXCLUDE_FROM_ALL):
#
#   /usr/bin/cardeon
#   /usr/share/cardeon/            data.csv, how.html, how_en.html, index.html
#   /usr/share/applications/io.github.cardeon.cardeon.desktop
#   /usr/share/icons/hicolor/scalable/apps/io.github.cardeon.cardeon.svg
#   /usr/share/metainfo/io.github.cardeon.cardeon.metainfo.xml
#   /usr/share/doc/cardeon/        copyright (the notices), changelog.gz, readme.txt, history.txt
#   /usr/share/man/man1/cardeon.1.gz
#
# The program finds its data there through shell/DataFolders.h. The uninstaller is not packaged:
# the package manager removes a package.

include(GNUInstallDirs)

set(CARDEON_APP_ID io.github.cardeon.cardeon)
set(CARDEON_PACKAGE_MAINTAINER "The cardeon developers <cardeon@users.noreply.github.com>"
    CACHE STRING "Maintainer field of the Debian package")
set(resources ${CMAKE_CURRENT_LIST_DIR}/../resources)
set(staged ${CMAKE_BINARY_DIR}/package-files)

# The desktop entry starts the program from the search path, names the icon by the id and needs
# no working folder.
set(CARDEON_EXEC cardeon)
set(CARDEON_TRYEXEC cardeon)
set(CARDEON_ICON ${CARDEON_APP_ID})
file(READ ${resources}/${CARDEON_APP_ID}.desktop.in desktop_entry)
string(REGEX REPLACE "\nPath=[^\n]*\n" "\n" desktop_entry "${desktop_entry}")
file(CONFIGURE OUTPUT ${staged}/${CARDEON_APP_ID}.desktop CONTENT "${desktop_entry}" @ONLY)
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
cardeon_metainfo(${staged}/${CARDEON_APP_ID}.metainfo.xml ${CARDEON_APP_ID}.desktop)
configure_file(${resources}/cardeon.1.in ${staged}/cardeon.1 @ONLY)

# Debian keeps changelogs and manual pages compressed, without a time stamp in the gzip header.
# The changelog is in Debian's own form; history.txt, the bilingual one, travels beside it.
find_program(GZIP_PROGRAM gzip)
if(GZIP_PROGRAM)
    foreach(pair "${resources}/debian-changelog=changelog.gz" "${staged}/cardeon.1=cardeon.1.gz")
        string(REPLACE "=" ";" pair "${pair}")
        list(GET pair 0 source)
        list(GET pair 1 target)
        execute_process(COMMAND ${GZIP_PROGRAM} -9 -n -c ${source} OUTPUT_FILE ${staged}/${target}
            COMMAND_ERROR_IS_FATAL ANY)
    endforeach()
endif()
# configure_file follows its own input; these are read otherwise.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resources}/debian-changelog
    ${resources}/${CARDEON_APP_ID}.desktop.in)

set(component COMPONENT package EXCLUDE_FROM_ALL)
if(TARGET cardeon)
    install(TARGETS cardeon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} ${component})
endif()
install(FILES ${resources}/data.csv ${resources}/pages/how.html ${resources}/pages/how_en.html
    ${resources}/pages/index.html DESTINATION ${CMAKE_INSTALL_DATADIR}/cardeon ${component})
install(FILES ${staged}/${CARDEON_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications ${component})
install(FILES ${resources}/art/CREST.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
    RENAME ${CARDEON_APP_ID}.svg ${component})
install(FILES ${staged}/${CARDEON_APP_ID}.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo ${component})
install(FILES ${resources}/copyright ${staged}/changelog.gz ${resources}/readme.txt ${resources}/history.txt
    DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/cardeon ${component})
install(FILES ${staged}/cardeon.1.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 ${component})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME cardeon)
set(CPACK_PACKAGE_VENDOR "The cardeon developers")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "study phrases in two languages with spoken voices")
# Debian's extended description: lines under 80 columns; CPack indents them.
string(CONCAT CPACK_PACKAGE_DESCRIPTION
    "cardeon shows one page of a phrase deck at a time and reads its two\n"
    "language texts aloud, each with its own voice, speed and pitch (espeak-ng,\n"
    "Flite). Automatic lessons walk through the pages in order or at random,\n"
    "speak each text once or twice and reveal hidden fields at a chosen moment.\n"
    "\n"
    "The deck is a plain comma- or tab-separated text file that any editor can\n"
    "change. A talking mouth follows the voice, and two knobs set the system and\n"
    "program volumes. The interface is Japanese or English.")
set(CPACK_PACKAGE_HOMEPAGE_URL "https://github.com/cardeon/cardeon")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL package)
set(CPACK_COMPONENTS_GROUPING ALL_COMPONENTS_IN_ONE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${CARDEON_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
# The libraries come from dpkg-shlibdeps; the data the libraries read at run time does not show
# in the program's links: the voices and the Japanese dictionary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Qt SQL loads its SQLite driver as a plugin, which the shared-library scan does not see.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "espeak-ng-data, mecab-ipadic-utf8, libqt6sql6-sqlite")
# Shadowing listens for the words of English phrases with PocketSphinx's US English model.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS
    "pulseaudio | pipewire-pulse, fonts-ipafont-gothic | fonts-noto-cjk, qt6-translations-l10n, qt6-wayland, pocketsphinx-en-us")
include(CPack)

# The packaged desktop entry and AppStream file are checked in every test run, not only when a
# package is built.
if(CARDEON_BUILD_TESTS)
    add_test(NAME package_desktop_entry COMMAND desktop-file-validate ${staged}/${CARDEON_APP_ID}.desktop)
    add_test(NAME package_metainfo
        COMMAND appstreamcli validate --pedantic --no-net --no-color ${staged}/${CARDEON_APP_ID}.metainfo.xml)
    set_tests_properties(package_desktop_entry package_metainfo PROPERTIES LABELS unit)
    # A hint fails as well: the validators answer a clean file with nothing or with their verdict.
    set_tests_properties(package_desktop_entry PROPERTIES FAIL_REGULAR_EXPRESSION ".")
    set_tests_properties(package_metainfo PROPERTIES FAIL_REGULAR_EXPRESSION "(^|\n)[EWIP]: ")
endif()
