# Include roots: every header of the tree is included by its path from the top ("engine/ui.h",
# "net/wire.h"), yet no target sees the whole tree. A library's root is a folder of the build
# tree, build/include/<name>, holding a link for each part of the source tree it shows, at that
# part's own path (build/include/sondeo_engine/engine -> <source>/engine). What links the
# library gets its root, so a file can include only what its target links.

# sondeo_include_root(NAME PATH...): (re)makes build/include/NAME with a link for each PATH, a
# folder or a file of the source tree, and sets NAME_INCLUDE_ROOT to it.
function(sondeo_include_root name)
  set(root ${CMAKE_BINARY_DIR}/include/${name})
  file(REMOVE_RECURSE ${root})  # removes the links, never what they point to
  foreach(path IN LISTS ARGN)
    if(NOT EXISTS ${CMAKE_SOURCE_DIR}/${path})
      message(FATAL_ERROR "include root ${name}: no ${path} in the source tree")
    endif()
    get_filename_component(parent ${root}/${path} DIRECTORY)
    file(MAKE_DIRECTORY ${parent})
    file(CREATE_LINK ${CMAKE_SOURCE_DIR}/${path} ${root}/${path} SYMBOLIC)
  endforeach()
  set(${name}_INCLUDE_ROOT ${root} PARENT_SCOPE)
endfunction()

# sondeo_expose(TARGET PATH...): TARGET and whatever links it include PATH... by their paths.
function(sondeo_expose target)
  sondeo_include_root(${target} ${ARGN})
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "INTERFACE_LIBRARY")
    target_include_directories(${target} INTERFACE ${${target}_INCLUDE_ROOT})
  else()
    target_include_directories(${target} PUBLIC ${${target}_INCLUDE_ROOT})
  endif()
endfunction()

# Fails the configuration when a library hands the top of the source tree to what links it:
# that would let any file include any layer again.
function(sondeo_check_no_tree_wide_includes)
  set(folders ${CMAKE_SOURCE_DIR})
  set(offenders "")
  while(folders)
    list(POP_FRONT folders folder)
    get_property(subfolders DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
    list(APPEND folders ${subfolders})
    get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(t IN LISTS targets)
      get_target_property(dirs ${t} INTERFACE_INCLUDE_DIRECTORIES)
      if(dirs)
        foreach(d IN LISTS dirs)
          string(REGEX REPLACE "/+$" "" d "${d}")
          if(d STREQUAL CMAKE_SOURCE_DIR)
            list(APPEND offenders ${t})
          endif()
        endforeach()
      endif()
    endforeach()
  endwhile()
  if(offenders)
    message(SEND_ERROR "these targets give the whole source tree as an include folder to what links them: "
                       "${offenders} (use sondeo_expose, cmake/include_roots.cmake)")
  endif()
endfunction()
