# Desktop integration files and the Debian package. Included from the top CMakeLists after
# the game's targets exist.
include(GNUInstallDirs)

set(ZELTRIX_APP_ID "com.brondel.zeltrix")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZELTRIX_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZELTRIX_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zeltrix")
set(CPACK_PACKAGE_VENDOR "Brondel")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Local multiplayer arcade game of steering curves")
set(CPACK_PACKAGE_DESCRIPTION
    "Up to four players share one screen, each steering a curve that leaves a trail. Whoever \
hits a wall or a trail is out, and the last curve moving wins the round. Easy and hard \
computer players fill any seat, and six power-ups change the course of a round.")
set(CPACK_PACKAGE_CONTACT "Brondel <games@brondel.com>")
set(CPACK_PACKAGING_INSTALL_PREFIX "/usr")
set(CPACK_PACKAGE_FILE_NAME "${CPACK_PACKAGE_NAME}_${CPACK_PACKAGE_VERSION}")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "https://www.brondel.com/")
# dpkg-shlibdeps derives Depends (libsdl2-2.0-0, libsdl2-image-2.0-0, ...) from the binary.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_STRIP_FILES ON)

include(CPack)
