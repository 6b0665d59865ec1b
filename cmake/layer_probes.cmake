# The layer probes: for each layer, one source that includes a header of every folder the layer
# may use (it must compile), and one source for every other folder of src/ and for SDL (each must
# fail). They are built with the layer's own usage requirements, on demand, by the tests
# layers.<layer>, so the rule cannot erode without a test failing.
set(probe_dir ${CMAKE_BINARY_DIR}/layer_probes)

# One probe: a generated source holding `content`, built on demand with `lib`'s usage requirements.
function(ck_probe target file content lib)
  file(CONFIGURE OUTPUT ${probe_dir}/${file}.cpp CONTENT "${content}")
  add_library(${target} OBJECT EXCLUDE_FROM_ALL ${probe_dir}/${file}.cpp)
  target_link_libraries(${target} PRIVATE ${lib})
endfunction()

# The probe of what `layer` sees (`see_source`, built with `lib`), and the test that builds it and
# every probe in `blind` ("target=header" pairs, each of which must fail).
function(ck_layer_probe_test layer lib see_source blind)
  ck_probe(ck_probe_${layer}_sees ${layer}_sees "${see_source}" ${lib})
  file(CONFIGURE OUTPUT ${probe_dir}/${layer}.cmake
       CONTENT "set(CK_PROBES_SEE ck_probe_${layer}_sees)\nset(CK_PROBES_BLIND \"${blind}\")\n")
  add_test(NAME layers.${layer}
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${CMAKE_BINARY_DIR} -DLAYER=${layer}
                   -DPROBES=${probe_dir}/${layer}.cmake
                   -P ${CMAKE_SOURCE_DIR}/cmake/check_layers.cmake)
  # The probes share the build tree with each other: one build at a time.
  set_tests_properties(layers.${layer} PROPERTIES RESOURCE_LOCK crystalkeep_build_tree)
endfunction()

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
      ck_probe(${target} ${layer}_not_${folder}
               "// Generated: ${layer} may not use ${folder}.\n#include \"${header}\"\n"
               crystalkeep_${layer})
      list(APPEND blind "${target}=${header}")
    endif()
  endforeach()
  if(NOT layer STREQUAL "frontend")
    set(target ck_probe_${layer}_not_sdl)
    ck_probe(${target} ${layer}_not_sdl
             "// Generated: only the front end sees SDL.\n#include <SDL.h>\n" crystalkeep_${layer})
    list(APPEND blind "${target}=SDL.h")
  endif()
  ck_layer_probe_test(${layer} crystalkeep_${layer} "${see_source}" "${blind}")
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
    ck_probe(${target} ${layer}_not_${other}
             "// Generated: ${folder} may not use ${other}, which is above it.\n#include \"${header}\"\n"
             crystalkeep_game_${folder})
    list(APPEND blind "${target}=${header}")
  endforeach()
  ck_layer_probe_test(${layer} crystalkeep_game_${folder} "${see_source}" "${blind}")
  foreach(other IN LISTS below_excepted)
    target_include_directories(ck_probe_${layer}_sees PRIVATE ${CMAKE_BINARY_DIR}/layers/game.${other})
  endforeach()
endforeach()
