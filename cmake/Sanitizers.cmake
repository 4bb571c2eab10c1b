# SPDX-License-Identifier: GPL-3.0-or-later
# A sanitizer build applies to everything compiled in this tree.
if(CARDEON_SANITIZE STREQUAL "address")
    add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
    add_link_options(-fsanitize=address,undefined)
elseif(CARDEON_SANITIZE STREQUAL "thread")
    add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
    add_link_options(-fsanitize=thread)
elseif(NOT CARDEON_SANITIZE STREQUAL "")
    message(FATAL_ERROR "CARDEON_SANITIZE must be empty, address or thread")
endif()
