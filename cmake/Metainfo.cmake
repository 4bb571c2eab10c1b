# SPDX-License-Identifier: GPL-3.0-or-later
# cardeon_metainfo(OUTPUT DESKTOP_ID): writes the AppStream file for a menu entry of that desktop
# id, with the version and the sizes of the screenshots in resources/screenshots.

# Width and height of a PNG picture, from its IHDR chunk (bytes 16 to 23, big-endian).
function(cardeon_png_size file width_var height_var)
    file(READ "${file}" header OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING "${header}" 0 8 width)
    string(SUBSTRING "${header}" 8 8 height)
    math(EXPR width "0x${width}")
    math(EXPR height "0x${height}")
    set(${width_var} ${width} PARENT_SCOPE)
    set(${height_var} ${height} PARENT_SCOPE)
endfunction()

function(cardeon_metainfo output desktop_id)
    set(resources ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../resources)
    set(CARDEON_DESKTOP_ID ${desktop_id})
    cardeon_png_size(${resources}/screenshots/main-window.png CARDEON_MAIN_SHOT_WIDTH CARDEON_MAIN_SHOT_HEIGHT)
    cardeon_png_size(${resources}/screenshots/about-box.png CARDEON_ABOUT_SHOT_WIDTH CARDEON_ABOUT_SHOT_HEIGHT)
    configure_file(${resources}/io.github.cardeon.cardeon.metainfo.xml.in ${output} @ONLY)
    set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${resources}/screenshots/main-window.png
        ${resources}/screenshots/about-box.png)
endfunction()
