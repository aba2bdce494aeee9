# The browser build (configured with emcmake). The SDL libraries are the static WebAssembly
# ones that scripts/build-web-libs builds into CMAKE_PREFIX_PATH; they stand in for the
# pkg-config targets the native build links, so every folder's CMakeLists stays as it is.
# Pictures and sounds come from a native build's generator (ZELTRIX_WEB_RESOURCES).

set(ZELTRIX_WEB_RESOURCES "" CACHE PATH "Staged resources folder packed into the page's .data file")

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)

# zeltrix_web_alias(<name> <imported target>...): the first of the targets that exists.
function(zeltrix_web_alias name)
  foreach(candidate ${ARGN})
    if(TARGET ${candidate})
      add_library(${name} INTERFACE IMPORTED GLOBAL)
      set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${candidate})
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "none of ${ARGN} was found for ${name}")
endfunction()

zeltrix_web_alias(PkgConfig::SDL2 SDL2::SDL2-static SDL2::SDL2)
zeltrix_web_alias(PkgConfig::SDL2_IMAGE SDL2_image::SDL2_image-static SDL2_image::SDL2_image)
zeltrix_web_alias(PkgConfig::SDL2_TTF SDL2_ttf::SDL2_ttf-static SDL2_ttf::SDL2_ttf)
zeltrix_web_alias(PkgConfig::SDL2_MIXER SDL2_mixer::SDL2_mixer-static SDL2_mixer::SDL2_mixer)

# Boost is used for its headers alone. The host's include folder cannot be searched whole
# (its C library headers would shadow emscripten's), so a folder holding only boost/ is.
find_path(ZELTRIX_HOST_BOOST_INCLUDE boost/shared_ptr.hpp PATHS /usr/include /usr/local/include
          NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(boost_only "${PROJECT_BINARY_DIR}/boost-include")
file(MAKE_DIRECTORY "${boost_only}")
file(CREATE_LINK "${ZELTRIX_HOST_BOOST_INCLUDE}/boost" "${boost_only}/boost" SYMBOLIC)
add_library(Boost::boost INTERFACE IMPORTED GLOBAL)
set_property(TARGET Boost::boost PROPERTY INTERFACE_INCLUDE_DIRECTORIES "${boost_only}")
set_property(TARGET Boost::boost PROPERTY INTERFACE_SYSTEM_INCLUDE_DIRECTORIES "${boost_only}")

add_compile_options("SHELL:-include ${PROJECT_SOURCE_DIR}/cmake/web/LibcxxCompat.h")

# No -pthread: the page needs no cross-origin isolation, and CPU players plan inline.
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)

# zeltrix_web_page(<target>): links <target> as index.html/.js/.wasm/.data.
function(zeltrix_web_page target)
  if(NOT ZELTRIX_WEB_RESOURCES)
    message(FATAL_ERROR "ZELTRIX_WEB_RESOURCES must name the staged resources folder")
  endif()
  list(GET CMAKE_PREFIX_PATH 0 web_prefix)
  set(web_dir "${PROJECT_SOURCE_DIR}/src/platform/web")
  set_target_properties(${target} PROPERTIES OUTPUT_NAME index SUFFIX ".html")
  target_link_options(${target} PRIVATE
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sMINIFY_HTML=0 -sFORCE_FILESYSTEM=1
    -sEXPORTED_RUNTIME_METHODS=[ccall,FS,addRunDependency,removeRunDependency] -lidbfs.js
    "--shell-file=${web_dir}/shell.html" "--pre-js=${web_dir}/storage.js"
    "--preload-file=${ZELTRIX_WEB_RESOURCES}@/resources"
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web_prefix}/share/sdl2-js-funcs.json")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS
    "${web_dir}/shell.html" "${web_dir}/storage.js")
endfunction()
