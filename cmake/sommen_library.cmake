# One library per folder of src/, each reached only by the folders that link it.
#
# A folder's headers are included by folder and name ("console/page.hpp"). Were src/ itself on
# the include path, any file could include any other, and a layer could reach up into the one
# above it. So each folder gets an include root of its own in the build tree, holding nothing
# but a link to that folder, and a library hands that root on only to what links it: an include
# of a folder the library does not link is a build error.
function(sommen_folder_include_root out_var)
  get_filename_component(folder ${CMAKE_CURRENT_SOURCE_DIR} NAME)
  set(root ${CMAKE_BINARY_DIR}/include/${folder})
  if(NOT EXISTS ${root}/${folder})
    file(MAKE_DIRECTORY ${root})
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${folder} SYMBOLIC)
  endif()
  set(${out_var} ${root} PARENT_SCOPE)
endfunction()

# sommen_library(<target> SOURCES <file>... [USES <target>...])
# A static library of this folder's SOURCES, linked PRIVATE to the libraries it USES.
function(sommen_library target)
  cmake_parse_arguments(ARG "" "" "SOURCES;USES" ${ARGN})
  add_library(${target} STATIC ${ARG_SOURCES})
  sommen_folder_include_root(root)
  target_include_directories(${target} PUBLIC ${root})
  if(ARG_USES)
    target_link_libraries(${target} PRIVATE ${ARG_USES})
  endif()
endfunction()
