# SPDX-License-Identifier: GPL-3.0-or-later
# Warnings for every target of the project; third-party headers are included as system headers.
function(cardeon_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Wconversion
        -Wno-sign-conversion -Wnon-virtual-dtor -Woverloaded-virtual)
    if(CARDEON_WERROR)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
endfunction()

# A project library: sources, its public include root src/, warnings.
function(cardeon_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;PUBLIC;PRIVATE" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_include_directories(${name} PUBLIC ${CARDEON_SRC_DIR})
    target_link_libraries(${name} PUBLIC ${ARG_PUBLIC} PRIVATE ${ARG_PRIVATE})
    cardeon_warnings(${name})
endfunction()
