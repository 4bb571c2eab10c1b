# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install`: writes the menu entry, the desktop shortcut, the AppStream file and the
# uninstall entry for the program folder CMAKE_INSTALL_PREFIX (see Install.cmake for the places).

if(NOT "$ENV{DESTDIR}" STREQUAL "")
    message(STATUS "DESTDIR is set: menu entry, desktop shortcut and uninstall entry not written")
    return()
endif()

get_filename_component(program_dir "${CMAKE_INSTALL_PREFIX}" ABSOLUTE)
if(program_dir MATCHES "[\n\r]")
    message(FATAL_ERROR "The program folder's name holds a line break; no menu entry can name it")
endif()

# The XDG base folders count only when they hold absolute paths.
set(home "$ENV{HOME}")
if("$ENV{XDG_DATA_HOME}" MATCHES "^/")
    set(data_home "$ENV{XDG_DATA_HOME}")
else()
    set(data_home "${home}/.local/share")
endif()
if("$ENV{XDG_CONFIG_HOME}" MATCHES "^/")
    set(config_home "$ENV{XDG_CONFIG_HOME}")
else()
    set(config_home "${home}/.config")
endif()

# Lines like XDG_DESKTOP_DIR="$HOME/Desktop"; as in the shell, the last one counts.
set(desktop_dir "")
if(EXISTS "${config_home}/user-dirs.dirs")
    file(STRINGS "${config_home}/user-dirs.dirs" desktop_lines ENCODING UTF-8 REGEX "^[ \t]*XDG_DESKTOP_DIR=\"[^\"]*\"[ \t]*$")
    foreach(line IN LISTS desktop_lines)
        string(REGEX REPLACE "^[ \t]*XDG_DESKTOP_DIR=\"([^\"]*)\"[ \t]*$" "\\1" value "${line}")
        string(REGEX REPLACE "^\\$HOME" "${home}" value "${value}")
        if(value MATCHES "^/")
            string(REGEX REPLACE "(.)/+$" "\\1" desktop_dir "${value}")
        endif()
    endforeach()
endif()
if(desktop_dir STREQUAL "")
    set(desktop_dir "${home}/Desktop")
endif()

# Desktop-entry string values escape the backslash and control characters; a leading space would
# be dropped by readers, so it is written as \s.
function(cardeon_entry_string out value)
    string(REPLACE "\\" "\\\\" value "${value}")
    string(REPLACE "\t" "\\t" value "${value}")
    string(REGEX REPLACE "^ " "\\\\s" value "${value}")
    set(${out} "${value}" PARENT_SCOPE)
endfunction()

# The Exec key: the program's path as one quoted argument, so no character of the folder's name
# can add arguments or field codes; then the string escapes on top.
function(cardeon_exec_argument out path)
    string(REPLACE "\\" "\\\\" path "${path}")
    string(REPLACE "\"" "\\\"" path "${path}")
    string(REPLACE "`" "\\`" path "${path}")
    string(REPLACE "$" "\\$" path "${path}")
    string(REPLACE "%" "%%" path "${path}")
    cardeon_entry_string(path "\"${path}\"")
    set(${out} "${path}" PARENT_SCOPE)
endfunction()

cardeon_exec_argument(CARDEON_EXEC "${program_dir}/cardeon")
cardeon_entry_string(CARDEON_TRYEXEC "${program_dir}/cardeon")
cardeon_entry_string(CARDEON_PATH "${program_dir}")
if(EXISTS "${program_dir}/cardeon.svg")
    cardeon_entry_string(CARDEON_ICON "${program_dir}/cardeon.svg")
else()
    set(CARDEON_ICON "accessories-dictionary")
endif()

set(menu_entry "${data_home}/applications/cardeon/cardeon.desktop")
set(shortcut "${desktop_dir}/cardeon.desktop")
set(metainfo "${data_home}/metainfo/io.github.cardeon.cardeon.metainfo.xml")
set(uninstall_entry "${data_home}/cardeon/uninstall.ini")

message(STATUS "Installing: ${menu_entry}")
configure_file("${CARDEON_RESOURCES}/io.github.cardeon.cardeon.desktop.in" "${menu_entry}" @ONLY)
message(STATUS "Installing: ${shortcut}")
configure_file("${CARDEON_RESOURCES}/io.github.cardeon.cardeon.desktop.in" "${shortcut}" @ONLY)
# File managers start a desktop shortcut only when it is executable.
file(CHMOD "${shortcut}" PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE
    WORLD_READ WORLD_EXECUTE)
message(STATUS "Installing: ${metainfo}")
configure_file("${CARDEON_METAINFO}" "${metainfo}" COPYONLY)
message(STATUS "Installing: ${uninstall_entry}")
# Each installed file of the program with its SHA-256: the uninstaller removes a file only while
# it is still the one installed. The names are InstallLayout::programFiles(); keep them in step.
set(recorded_files "")
foreach(name cardeon readme.txt how.html how_en.html history.txt index.html cardeon.svg copyright LICENSE)
    if(EXISTS "${program_dir}/${name}" AND NOT IS_DIRECTORY "${program_dir}/${name}")
        file(SHA256 "${program_dir}/${name}" hash)
        string(APPEND recorded_files "File=${hash} ${name}\n")
    endif()
endforeach()
file(WRITE "${uninstall_entry}"
    "# Written by the cardeon install step. The uninstaller in the folder below reads it and\n"
    "# removes the program's files that are as installed, its menu entry, desktop shortcut and,\n"
    "# once none of those files is left, this file.\n"
    "[cardeon]\n"
    "UninstallDir=${program_dir}\n"
    "${recorded_files}")
