# Install script: makes the absolute links in the installed resources relative when the
# link and the file it names lie in the same top folder (/usr/share/zeltrix/... to
# /usr/share/fonts/...), as Debian asks; links that leave it (an install into a test
# prefix) stay absolute, so the prefix can still be moved.
# In: ZELTRIX_INSTALLED_RESOURCES, relative to CMAKE_INSTALL_PREFIX or absolute.

set(logical "${ZELTRIX_INSTALLED_RESOURCES}")
if(NOT IS_ABSOLUTE "${logical}")
  set(logical "${CMAKE_INSTALL_PREFIX}/${logical}")
endif()
set(staged "$ENV{DESTDIR}${logical}")

file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE "${staged}" "${staged}/*")
foreach(entry IN LISTS entries)
  if(NOT IS_SYMLINK "${staged}/${entry}")
    continue()
  endif()
  file(READ_SYMLINK "${staged}/${entry}" target)
  if(NOT IS_ABSOLUTE "${target}")
    continue()
  endif()
  cmake_path(SET link_path NORMALIZE "${logical}/${entry}")
  string(REGEX MATCH "^/[^/]+" link_top "${link_path}")
  string(REGEX MATCH "^/[^/]+" target_top "${target}")
  if(NOT link_top STREQUAL target_top)
    continue()
  endif()
  cmake_path(GET link_path PARENT_PATH link_folder)
  cmake_path(RELATIVE_PATH target BASE_DIRECTORY "${link_folder}" OUTPUT_VARIABLE relative)
  file(REMOVE "${staged}/${entry}")
  file(CREATE_LINK "${relative}" "${staged}/${entry}" SYMBOLIC)
endforeach()
