# Desktop integration files and the two Debian packages: zeltrix (the game, for one
# architecture) and zeltrix-data (its resources, for all). Included from the top CMakeLists
# after the game's targets exist. The browser build has no install.
if(EMSCRIPTEN)
  return()
endif()

set(ZELTRIX_APP_ID "com.brondel.zeltrix")
set(ZELTRIX_MAINTAINER "Zeltrix Maintainers <zeltrix@brondel.com>"
    CACHE STRING "Maintainer of the Debian packages, as \"Name <address>\"")
set(ZELTRIX_HOMEPAGE "https://www.brondel.com/" CACHE STRING "Home page named by the packages")
set(ZELTRIX_BUG_TRACKER "https://www.brondel.com/zeltrix/bugs" CACHE STRING
    "Where the metainfo sends bug reports")
set(ZELTRIX_SCREENSHOTS_URL "https://www.brondel.com/zeltrix/screenshots" CACHE STRING
    "Folder the metainfo's screenshots (target zeltrix_screenshots) are published in")
if(NOT ZELTRIX_MAINTAINER MATCHES "^[^<>]+ <[^<>@ ]+@[^<>@ ]+>$")
  message(FATAL_ERROR "ZELTRIX_MAINTAINER must read \"Name <address>\", not \"${ZELTRIX_MAINTAINER}\"")
endif()

set(zeltrix_packaging_out "${PROJECT_BINARY_DIR}/packaging")
file(READ "${PROJECT_SOURCE_DIR}/packaging/changelog.in" zeltrix_changelog)
if(NOT zeltrix_changelog MATCHES "^zeltrix \\(${PROJECT_VERSION}\\) ")
  message(FATAL_ERROR "packaging/changelog.in has no entry for version ${PROJECT_VERSION} on top")
endif()
foreach(file changelog copyright ${ZELTRIX_APP_ID}.metainfo.xml)
  configure_file("${PROJECT_SOURCE_DIR}/packaging/${file}.in" "${zeltrix_packaging_out}/${file}" @ONLY)
endforeach()

# Compressed as Debian wants them: best compression, no name or time in the header.
set(zeltrix_gzipped "")
foreach(pair "changelog=${zeltrix_packaging_out}/changelog" "zeltrix.6=${PROJECT_SOURCE_DIR}/packaging/zeltrix.6")
  string(REPLACE "=" ";" pair "${pair}")
  list(GET pair 0 name)
  list(GET pair 1 source)
  add_custom_command(OUTPUT "${zeltrix_packaging_out}/${name}.gz"
                     COMMAND sh -c "gzip -9nc \"$1\" > \"$2\"" sh "${source}" "${zeltrix_packaging_out}/${name}.gz"
                     DEPENDS "${source}" VERBATIM)
  list(APPEND zeltrix_gzipped "${zeltrix_packaging_out}/${name}.gz")
endforeach()
add_custom_target(zeltrix_packaging_files ALL DEPENDS ${zeltrix_gzipped})

# The game and what the desktop shows of it.
install(FILES "${PROJECT_SOURCE_DIR}/packaging/${ZELTRIX_APP_ID}.desktop"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/applications" COMPONENT game)
install(FILES "${zeltrix_packaging_out}/${ZELTRIX_APP_ID}.metainfo.xml"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/metainfo" COMPONENT game)
install(FILES "${zeltrix_packaging_out}/zeltrix.6.gz" DESTINATION "${CMAKE_INSTALL_MANDIR}/man6" COMPONENT game)
install(FILES "${PROJECT_SOURCE_DIR}/packaging/zeltrix.lintian-overrides"
        DESTINATION "${CMAKE_INSTALL_DATADIR}/lintian/overrides" RENAME zeltrix COMPONENT game)
# Each package carries the copyright and the changelog in its own doc folder.
foreach(component_package "game=zeltrix" "data=zeltrix-data")
  string(REPLACE "=" ";" component_package "${component_package}")
  list(GET component_package 0 component)
  list(GET component_package 1 package)
  install(FILES "${zeltrix_packaging_out}/copyright" "${zeltrix_packaging_out}/changelog.gz"
          DESTINATION "${CMAKE_INSTALL_DATADIR}/doc/${package}" COMPONENT ${component})
endforeach()

if(TARGET zeltrix)
  install(TARGETS zeltrix RUNTIME DESTINATION "${CMAKE_INSTALL_BINDIR}" COMPONENT game)
endif()
install(DIRECTORY "${ZELTRIX_ICONS_DIR}/hicolor" DESTINATION "${CMAKE_INSTALL_DATADIR}/icons" COMPONENT game)

# Every tier the generator wrote. Its files link to one another and to the system's fonts;
# links that stay inside the top folder of the installed prefix are made relative there.
install(DIRECTORY "${ZELTRIX_RESOURCES_DIR}/" DESTINATION "${CMAKE_INSTALL_DATADIR}/zeltrix/resources"
        COMPONENT data PATTERN ".generated" EXCLUDE PATTERN "contact-sheet.png" EXCLUDE)
install(CODE "set(ZELTRIX_INSTALLED_RESOURCES \"${CMAKE_INSTALL_DATADIR}/zeltrix/resources\")" COMPONENT data)
install(SCRIPT "${PROJECT_SOURCE_DIR}/cmake/RelativeLinks.cmake" COMPONENT data)

# Two screenshots of the game for the metainfo, drawn by the game itself: the title (the
# consent already given) and a match of four computer players. 1024 x 576 fits the display
# of SDL's dummy driver.
set(zeltrix_screenshots "${PROJECT_BINARY_DIR}/screenshots")
file(WRITE "${zeltrix_packaging_out}/screenshot-settings.ini" "DATA_PRIVACY_SCREEN_SHOWN=bool:true\n")
if(TARGET zeltrix)
  set(zeltrix_shoot "${CMAKE_COMMAND}" -E env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $<TARGET_FILE:zeltrix>
                    --windowed 1024x576 --data-dir "${zeltrix_screenshots}/settings")
  add_custom_command(
    OUTPUT "${zeltrix_screenshots}/title.png" "${zeltrix_screenshots}/match.png"
    COMMAND "${CMAKE_COMMAND}" -E copy "${zeltrix_packaging_out}/screenshot-settings.ini"
            "${zeltrix_screenshots}/settings/settings.ini"
    COMMAND ${zeltrix_shoot} --screenshot-at 6 --screenshot "${zeltrix_screenshots}/title.png"
    COMMAND ${zeltrix_shoot} --demo --screenshot-at 9 --screenshot "${zeltrix_screenshots}/match.png"
    DEPENDS zeltrix zeltrix_resources
    COMMENT "Taking the screenshots of the metainfo"
    VERBATIM)
  add_custom_target(zeltrix_screenshots DEPENDS "${zeltrix_screenshots}/title.png" "${zeltrix_screenshots}/match.png")
endif()

set(CPACK_GENERATOR "DEB")
set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL game data)
set(CPACK_PACKAGE_NAME "zeltrix")
set(CPACK_PACKAGE_VENDOR "Brondel")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGE_CONTACT "${ZELTRIX_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX "${CMAKE_INSTALL_PREFIX}")
set(CPACK_SET_DESTDIR ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_COMPRESSION_TYPE xz)
set(CPACK_DEBIAN_PACKAGE_SECTION "games")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${ZELTRIX_HOMEPAGE}")

# Lines of at most 79 columns: the control file shows them as they are.
set(zeltrix_about
    "Up to four players share one screen, each steering a curve that leaves a
trail. Whoever hits a wall or a trail is out, and the last curve moving wins
the round. Easy and hard computer players fill any seat, and six power-ups
change the course of a round.")
set(CPACK_DEBIAN_GAME_PACKAGE_NAME "zeltrix")
set(CPACK_DEBIAN_GAME_DESCRIPTION "local multiplayer arcade game of steering curves
${zeltrix_about}")
# dpkg-shlibdeps adds the libraries the binary links (libsdl2-2.0-0, ...).
set(CPACK_DEBIAN_GAME_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS "zeltrix-data (= ${PROJECT_VERSION})")

set(CPACK_DEBIAN_DATA_PACKAGE_NAME "zeltrix-data")
set(CPACK_DEBIAN_DATA_PACKAGE_ARCHITECTURE "all")
set(CPACK_DEBIAN_DATA_DESCRIPTION "local multiplayer arcade game of steering curves - data
${zeltrix_about}
.
This package holds the game's pictures, sounds and music.")
# The resources link to these fonts under the names the game loads.
set(CPACK_DEBIAN_DATA_PACKAGE_DEPENDS "fonts-comfortaa, fonts-dejavu-core")

# Stripped as dh_strip does: no symbols, no .comment or .note section.
set(CPACK_PRE_BUILD_SCRIPTS "${PROJECT_SOURCE_DIR}/cmake/StripForPackage.cmake")
set(CPACK_ZELTRIX_STRIP "${CMAKE_STRIP}")

include(CPack)

# The install-tree test installs this build into a temporary prefix and starts the game from
# there; its target is made later, in tests/.
function(zeltrix_packaging_wire_tests)
  if(TARGET zeltrix_packaging_tests AND TARGET zeltrix)
    target_compile_definitions(zeltrix_packaging_tests PRIVATE
      ZELTRIX_CMAKE_COMMAND="${CMAKE_COMMAND}" ZELTRIX_BINARY_DIR="${PROJECT_BINARY_DIR}"
      ZELTRIX_INSTALL_BINDIR="${CMAKE_INSTALL_BINDIR}" ZELTRIX_INSTALL_DATADIR="${CMAKE_INSTALL_DATADIR}"
      ZELTRIX_INSTALL_MANDIR="${CMAKE_INSTALL_MANDIR}")
    add_dependencies(zeltrix_packaging_tests zeltrix zeltrix_resources zeltrix_icons zeltrix_packaging_files)
  endif()
endfunction()
cmake_language(DEFER CALL zeltrix_packaging_wire_tests)
