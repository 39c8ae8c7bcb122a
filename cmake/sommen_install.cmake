# What `cmake --install` writes, and how it is taken away again.
#
# The install step lists its files in install_manifest.txt and, through sommen_install(), the
# folders it made in install_folders.txt, deepest first, both in the build folder: the removal
# deletes the files, then those folders that are empty (a folder that was there before the
# install is never listed). Both lists are made here, by whoever configures the build: the
# install, run as root, then only rewrites them and leaves them the user's, so that nothing in
# the user's build folder becomes root's.
foreach(list install_manifest.txt install_folders.txt)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/${list})
    file(TOUCH ${CMAKE_BINARY_DIR}/${list})
  endif()
endforeach()

# sommen_install(<install() arguments with one DESTINATION>): install(), noting first at install
# time which folders of the destination do not exist yet.
function(sommen_install)
  cmake_parse_arguments(ARG "" "DESTINATION" "" ${ARGN})
  # Before the first file: whether an earlier install is still in place, every file of its
  # manifest there. Under DESTDIR the walk ends at DESTDIR itself; the folders are noted as
  # the system's.
  install(CODE "
    if(NOT DEFINED sommen_earlier_in_place)
      set(files)
      if(EXISTS \"${CMAKE_BINARY_DIR}/install_manifest.txt\")
        file(STRINGS \"${CMAKE_BINARY_DIR}/install_manifest.txt\" files)
      endif()
      set(sommen_earlier_in_place FALSE)
      if(files)
        set(sommen_earlier_in_place TRUE)
      endif()
      foreach(file \${files})
        if(NOT EXISTS \"\$ENV{DESTDIR}\${file}\")
          set(sommen_earlier_in_place FALSE)
        endif()
      endforeach()
    endif()
    string(LENGTH \"\$ENV{DESTDIR}\" staged)
    set(folder \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${ARG_DESTINATION}\")
    string(LENGTH \"\${folder}\" length)
    while(NOT EXISTS \"\${folder}\" AND length GREATER staged)
      string(SUBSTRING \"\${folder}\" \${staged} -1 noted)
      list(APPEND sommen_new_folders \"\${noted}\")
      get_filename_component(folder \"\${folder}\" DIRECTORY)
      string(LENGTH \"\${folder}\" length)
    endwhile()")
  install(${ARGN})
endfunction()

# sommen_install_folders(): after the last sommen_install(), writes install_folders.txt: the
# folders this install made and, where it installs again over an earlier one still in place,
# those the earlier one made.
function(sommen_install_folders)
  set(list ${CMAKE_BINARY_DIR}/install_folders.txt)
  install(CODE "
    set(made)
    if(sommen_earlier_in_place)
      file(STRINGS \"${list}\" made)
    endif()
    list(APPEND made \${sommen_new_folders})
    list(REMOVE_DUPLICATES made)
    # In reverse order of their names, each folder comes before the one that holds it.
    list(SORT made)
    list(REVERSE made)
    list(JOIN made \"\\n\" lines)
    file(WRITE \"${list}\" \"\${lines}\")")
endfunction()
