# Desktop integration files and the Debian package. Included from the top CMakeLists after
# the game's targets exist.
include(GNUInstallDirs)

set(ZELTRIX_APP_ID "com.brondel.zeltrix")

install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZELTRIX_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications")
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZELTRIX_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo")

# The resources carry copies of two free fonts (tools/assets), whose licences travel with them:
# the game's own notice, then the copyright files of the font packages they were copied from.
set(zeltrix_copyright "${PROJECT_BINARY_DIR}/copyright")
file(READ "${PROJECT_SOURCE_DIR}/packaging/copyright-notice.txt" zeltrix_copyright_text)
foreach(font_package fonts-comfortaa fonts-dejavu-core)
  set(font_copyright "/usr/share/doc/${font_package}/copyright")
  if(EXISTS "${font_copyright}")
    file(READ "${font_copyright}" font_text)
    string(APPEND zeltrix_copyright_text "\n\n${font_package}\n${font_text}")
  else()
    message(WARNING "${font_copyright} not found: the installed copyright file lacks the licence of "
                    "the font copied from ${font_package}")
  endif()
endforeach()
file(WRITE "${zeltrix_copyright}.new" "${zeltrix_copyright_text}")
file(COPY_FILE "${zeltrix_copyright}.new" "${zeltrix_copyright}" ONLY_IF_DIFFERENT)
install(FILES "${zeltrix_copyright}" DESTINATION "${CMAKE_INSTALL_DOCDIR}")

set(CPACK_GENERATOR "DEB")
set(CPACK_PACKAGE_NAME "zeltrix")
set(CPACK_PACKAGE_VENDOR "Brondel")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Local multiplayer arcade game of steering curves")
# Lines of at most 79 columns: the .deb's control file shows them as they are.
set(CPACK_PACKAGE_DESCRIPTION
    "Up to four players share one screen, each steering a curve that leaves a
trail. Whoever hits a wall or a trail is out, and the last curve moving wins
the round. Easy and hard computer players fill any seat, and six power-ups
change the course of a round.")
# Debian wants an address in Maintainer; the maker has published none, so the field names the
# maker only until it does.
set(CPACK_PACKAGE_CONTACT "Brondel")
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

# The install-tree test installs this build into a temporary prefix and starts the game from
# there; its target is made later, in tests/.
function(zeltrix_packaging_wire_tests)
  if(TARGET zeltrix_packaging_tests AND TARGET zeltrix)
    target_compile_definitions(zeltrix_packaging_tests PRIVATE
      ZELTRIX_CMAKE_COMMAND="${CMAKE_COMMAND}" ZELTRIX_BINARY_DIR="${PROJECT_BINARY_DIR}")
    add_dependencies(zeltrix_packaging_tests zeltrix zeltrix_resources zeltrix_icons)
  endif()
endfunction()
cmake_language(DEFER CALL zeltrix_packaging_wire_tests)
