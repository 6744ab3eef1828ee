# What a player's install holds besides the game, its data, the desktop entry and the icon:
# the AppStream metainfo, the man page, the Debian changelog and copyright; and the Debian
# package of it all, which tools/package.sh builds with cpack.

# The game has no public home yet: the reserved .example host marks the placeholder until it
# has one. Software centres fetch the screenshot from this address.
set(INKBLADE_HOMEPAGE "https://inkblade.example" CACHE STRING "The game's home page")
set(INKBLADE_SCREENSHOT_URL "${INKBLADE_HOMEPAGE}/screenshots/stage.png" CACHE STRING
    "Where the published copy of docs/screenshots/stage.png lives")
set(INKBLADE_APPSTREAM_ID example.inkblade.Inkblade)
set(INKBLADE_MAINTAINER "Inkblade developers <developers@inkblade.example>")

set(packaging_out ${CMAKE_BINARY_DIR}/packaging)
configure_file(packaging/inkblade.metainfo.xml.in
               ${packaging_out}/${INKBLADE_APPSTREAM_ID}.metainfo.xml @ONLY)
install(FILES ${packaging_out}/${INKBLADE_APPSTREAM_ID}.metainfo.xml DESTINATION share/metainfo)

set(packaging_docs ${packaging_out}/changelog.gz)
add_custom_command(OUTPUT ${packaging_out}/changelog.gz
    COMMAND gzip -9nc ${CMAKE_SOURCE_DIR}/packaging/changelog > ${packaging_out}/changelog.gz
    DEPENDS packaging/changelog)
install(FILES ${packaging_out}/changelog.gz packaging/copyright DESTINATION share/doc/inkblade)

# The man page is the game's own --help, so it never drifts from the options.
find_program(HELP2MAN help2man)
if(HELP2MAN)
    list(APPEND packaging_docs ${packaging_out}/inkblade.6.gz)
    add_custom_command(OUTPUT ${packaging_out}/inkblade.6.gz
        COMMAND ${HELP2MAN} --section 6 --no-info --no-discard-stderr
                --include ${CMAKE_SOURCE_DIR}/packaging/inkblade.h2m
                --output ${packaging_out}/inkblade.6 $<TARGET_FILE:inkblade>
        COMMAND gzip -9nf ${packaging_out}/inkblade.6
        DEPENDS inkblade packaging/inkblade.h2m)
    install(FILES ${packaging_out}/inkblade.6.gz DESTINATION share/man/man6)
endif()
add_custom_target(inkblade_packaging_docs ALL DEPENDS ${packaging_docs})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME inkblade)
set(CPACK_PACKAGE_CONTACT "${INKBLADE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_DIRECTORY ${CMAKE_BINARY_DIR})
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${INKBLADE_HOMEPAGE}")
# dpkg-shlibdeps names the Debian packages of the libraries the binary links.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "side-scrolling stickman action game
A swordsman or a spearman stickman fights three waves of enemies and a boss
on every map level, collects coins, potions and stat scrolls, and between
fights spends gold in the shop, spins a lucky chest and claims achievements.
It plays with the keyboard, a gamepad, the mouse or a touch screen.")
include(CPack)
