# SPDX-License-Identifier: GPL-3.0-or-later
# The install step. `cmake --install <build> --prefix DIR` lays out the program folder DIR:
#
#   DIR/cardeon  DIR/uninstall  DIR/data.csv  DIR/readme.txt  DIR/history.txt
#   DIR/how.html  DIR/how_en.html  DIR/index.html  DIR/cardeon.svg (the icon)
#   DIR/copyright (the notices)  DIR/LICENSE
#
# and registers it for the user who runs the install:
#
#   $XDG_DATA_HOME/applications/cardeon/cardeon.desktop     menu entry, in a menu folder of its own
#   <desktop folder>/cardeon.desktop                        desktop shortcut
#   $XDG_DATA_HOME/metainfo/io.github.cardeon.cardeon.metainfo.xml AppStream description
#   $XDG_DATA_HOME/cardeon/uninstall.ini                    uninstall entry: UninstallDir=DIR and
#                                                           "File=<sha256> <name>" a program file
#
# $XDG_DATA_HOME is ~/.local/share unless set to an absolute path; the desktop folder is
# XDG_DESKTOP_DIR of $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Desktop. The uninstaller resolves
# the same places and names (uninstall/InstallLayout.h, uninstall/UserPlaces.cpp).
# With DESTDIR set (a staged install) only the program folder is written. The system package has
# a layout of its own (Package.cmake), installed only as the component "package".

set(CARDEON_RESOURCES ${CMAKE_CURRENT_LIST_DIR}/../resources)

foreach(program cardeon uninstall)
    if(TARGET ${program})
        install(TARGETS ${program} RUNTIME DESTINATION .)
    endif()
endforeach()
install(FILES ${CARDEON_RESOURCES}/readme.txt ${CARDEON_RESOURCES}/history.txt ${CARDEON_RESOURCES}/copyright
    ${CMAKE_CURRENT_LIST_DIR}/../LICENSE DESTINATION .)
# Written by other parts of the tree; installed when they are there.
install(FILES ${CARDEON_RESOURCES}/data.csv ${CARDEON_RESOURCES}/pages/how.html
    ${CARDEON_RESOURCES}/pages/how_en.html ${CARDEON_RESOURCES}/pages/index.html DESTINATION . OPTIONAL)
install(FILES ${CARDEON_RESOURCES}/art/CREST.svg DESTINATION . RENAME cardeon.svg OPTIONAL)

# The AppStream file names the menu entry by its desktop id: "cardeon-" for its menu folder.
include(${CMAKE_CURRENT_LIST_DIR}/Metainfo.cmake)
cardeon_metainfo(${CMAKE_BINARY_DIR}/user-entries/io.github.cardeon.cardeon.metainfo.xml cardeon-cardeon.desktop)
install(CODE "set(CARDEON_RESOURCES \"${CARDEON_RESOURCES}\")")
install(CODE "set(CARDEON_METAINFO \"${CMAKE_BINARY_DIR}/user-entries/io.github.cardeon.cardeon.metainfo.xml\")")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/InstallEntries.cmake)
