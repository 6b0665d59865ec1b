# The layer probes: for each layer, one source that includes a header of every folder the layer
# may use (it must compile), and one source for every other folder of src/ and for SDL (each must
# fail). They are built with the layer's own usage requirements, on demand, by the tests
# layers.<layer>, so the rule cannot erode without a test failing.
set(probe_dir ${CMAKE_BINARY_DIR}/layer_probes)

# One header of each folder, the first by name; folders without headers cannot be included.
foreach(folder IN LISTS CK_ALL_FOLDERS)
  file(GLOB headers RELATIVE ${CMAKE_SOURCE_DIR}/src ${CMAKE_SOURCE_DIR}/src/${folder}/*.hpp)
  list(SORT headers)
  list(LENGTH headers count)
  if(count GREATER 0)
    list(GET headers 0 CK_PROBE_HEADER_${folder})
  endif()
endforeach()

foreach(layer IN LISTS CK_LAYERS)
  # The folders the layer sees: its own and those of every layer below it.
  set(visible)
  set(pending ${layer})
  while(pending)
    list(POP_FRONT pending current)
    list(APPEND visible ${CK_LAYER_FOLDERS_${current}})
    list(APPEND pending ${CK_LAYER_BELOW_${current}})
  endwhile()

  set(see_source "// Generated: ${layer} may use these.\n")
  if(layer STREQUAL "frontend")
    string(APPEND see_source "#include <SDL.h>\n")
  endif()
  set(blind)
  foreach(folder IN LISTS CK_ALL_FOLDERS)
    if(NOT DEFINED CK_PROBE_HEADER_${folder})
      continue()
    endif()
    set(header ${CK_PROBE_HEADER_${folder}})
    if(folder IN_LIST visible)
      string(APPEND see_source "#include \"${header}\"\n")
    else()
      set(target ck_probe_${layer}_not_${folder})
      file(CONFIGURE OUTPUT ${probe_dir}/${layer}_not_${folder}.cpp
           CONTENT "// Generated: ${layer} may not use ${folder}.\n#include \"${header}\"\n")
      add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${layer}_not_${folder}.cpp)
      target_link_libraries(${target} PRIVATE crystalkeep_${layer})
      list(APPEND blind "${target}=${header}")
    endif()
  endforeach()
  if(NOT layer STREQUAL "frontend")
    set(target ck_probe_${layer}_not_sdl)
    file(CONFIGURE OUTPUT ${probe_dir}/${layer}_not_sdl.cpp
         CONTENT "// Generated: only the front end sees SDL.\n#include <SDL.h>\n")
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${layer}_not_sdl.cpp)
    target_link_libraries(${target} PRIVATE crystalkeep_${layer})
    list(APPEND blind "${target}=SDL.h")
  endif()

  file(CONFIGURE OUTPUT ${probe_dir}/${layer}_sees.cpp CONTENT "${see_source}")
  add_library(ck_probe_${layer}_sees OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${layer}_sees.cpp)
  target_link_libraries(ck_probe_${layer}_sees PRIVATE crystalkeep_${layer})

  file(CONFIGURE OUTPUT ${probe_dir}/${layer}.cmake
       CONTENT "set(CK_PROBES_SEE ck_probe_${layer}_sees)\nset(CK_PROBES_BLIND \"${blind}\")\n")
  add_test(NAME layers.${layer}
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DLAYER=${layer}
                   -DPROBES=${probe_dir}/${layer}.cmake
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  # The probes share the build tree with each other: one build at a time.
  set_tests_properties(layers.${layer} PROPERTIES RESOURCE_LOCK crystalkeep_build_tree)
endforeach()

add_test(NAME layers.includes_stay_in_their_roots
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${CMAKE_SOURCE_DIR}
                 -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)

# The same probes inside the game, folder by folder: each folder sees itself, the folders below it
# and the layers below the game; a probe for every folder above it must fail. The folders a
# folder still includes upward (CK_GAME_UPWARD_<folder>), and the folders they see, are not probed
# until those includes are removed.
set(below_folders)
set(below_excepted)
foreach(folder IN LISTS CK_GAME_FOLDERS)
  set(layer game.${folder})
  list(APPEND below_folders ${folder})
  # A header below may still include upward: what it reaches is seen too, until that goes.
  list(APPEND below_excepted ${CK_GAME_EXCEPTED_${folder}})
  set(see_source "// Generated: ${folder} may use these.\n")
  foreach(seen IN LISTS below_folders CK_LAYER_FOLDERS_common CK_LAYER_FOLDERS_engine)
    if(DEFINED CK_PROBE_HEADER_${seen})
      string(APPEND see_source "#include \"${CK_PROBE_HEADER_${seen}}\"\n")
    endif()
  endforeach()
  set(blind)
  foreach(other IN LISTS CK_GAME_FOLDERS)
    if(other IN_LIST below_folders OR other IN_LIST CK_GAME_EXCEPTED_${folder}
       OR NOT DEFINED CK_PROBE_HEADER_${other})
      continue()
    endif()
    set(header ${CK_PROBE_HEADER_${other}})
    set(target ck_probe_${layer}_not_${other})
    file(CONFIGURE OUTPUT ${probe_dir}/${layer}_not_${other}.cpp
         CONTENT "// Generated: ${folder} may not use ${other}, which is above it.\n#include \"${header}\"\n")
    add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${layer}_not_${other}.cpp)
    target_link_libraries(${target} PRIVATE crystalkeep_game_${folder})
    list(APPEND blind "${target}=${header}")
  endforeach()
  file(CONFIGURE OUTPUT ${probe_dir}/${layer}_sees.cpp CONTENT "${see_source}")
  add_library(ck_probe_${layer}_sees OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${layer}_sees.cpp)
  target_link_libraries(ck_probe_${layer}_sees PRIVATE crystalkeep_game_${folder})
  foreach(other IN LISTS below_excepted)
    target_include_directories(ck_probe_${layer}_sees PRIVATE ${CMAKE_BINARY_DIR}/layers/game.${other})
  endforeach()
  file(CONFIGURE OUTPUT ${probe_dir}/${layer}.cmake
       CONTENT "set(CK_PROBES_SEE ck_probe_${layer}_sees)\nset(CK_PROBES_BLIND \"${blind}\")\n")
  add_test(NAME layers.${layer}
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DLAYER=${layer}
                   -DPROBES=${probe_dir}/${layer}.cmake
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  set_tests_properties(layers.${layer} PROPERTIES RESOURCE_LOCK crystalkeep_build_tree)
endforeach()
