# The browser build (the `web` preset, with emscripten): the front end links the SDL libraries
# that scripts/web.sh built from Debian's sources into build/web/prefix, and the executable
# becomes a page, build/web/game/page/index.html, with the CJK font and the icons packed in.
# Included by CMakeLists.txt in place of the desktop's SDL, fontconfig and CLI11 packages.

find_package(SDL2 CONFIG REQUIRED)
find_package(SDL2_ttf CONFIG REQUIRED)
find_package(SDL2_image CONFIG REQUIRED)
find_package(SDL2_mixer CONFIG REQUIRED)
target_link_libraries(crystalkeep_frontend PUBLIC SDL2::SDL2-static SDL2_ttf::SDL2_ttf-static
                      SDL2_image::SDL2_image-static SDL2_mixer::SDL2_mixer-static)

# The font every text is drawn with: fontconfig does not exist in the browser.
set(CK_WEB_FONT_FILE "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc" CACHE FILEPATH
    "The CJK font packed into the page (fonts-wqy-microhei)")
if(NOT EXISTS "${CK_WEB_FONT_FILE}")
  message(FATAL_ERROR "${CK_WEB_FONT_FILE} is missing: scripts/web.sh installs fonts-wqy-microhei")
endif()
set(CK_WEB_FONT "/fonts/wqy-microhei.ttc")
target_compile_definitions(crystalkeep_frontend PRIVATE CK_WEB_FONT="${CK_WEB_FONT}")

# CLI11 is headers only, the same for every target: the page sees Debian's copy through a folder
# that holds nothing else, so no other header of the machine's reaches emscripten.
set(ck_cli11_root "${CMAKE_BINARY_DIR}/web_include")
file(MAKE_DIRECTORY "${ck_cli11_root}")
if(NOT EXISTS "${ck_cli11_root}/CLI")
  if(NOT EXISTS /usr/include/CLI/CLI.hpp)
    message(FATAL_ERROR "CLI11's headers are missing: scripts/web.sh installs libcli11-dev")
  endif()
  file(CREATE_LINK /usr/include/CLI "${ck_cli11_root}/CLI" SYMBOLIC)
endif()
add_library(CLI11::CLI11 INTERFACE IMPORTED)
target_include_directories(CLI11::CLI11 SYSTEM INTERFACE "${ck_cli11_root}")

set(CK_WEB_MEMORY_FLAGS -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB -sTOTAL_STACK=4MB)

# The page: the executable, its shell, the files packed in, and the page's own scripts. Called
# once the top-level file has made its targets.
function(ck_web_page)
  set(page "${CMAKE_BINARY_DIR}/page")
  set(web "${CMAKE_SOURCE_DIR}/web")
  set_target_properties(crystalkeep PROPERTIES OUTPUT_NAME index SUFFIX ".html"
                                               RUNTIME_OUTPUT_DIRECTORY "${page}")
  # SHELL: keeps each flag with its value (CMake drops repeated options otherwise).
  set(packed "SHELL:--preload-file ${CK_WEB_FONT_FILE}@${CK_WEB_FONT}")
  if(TARGET crystalkeep_icons)
    # The icons keep the path the front end was built to look in.
    list(APPEND packed "SHELL:--preload-file ${CK_ICONS_OUT}@${CK_ICONS_OUT}")
  endif()
  target_link_options(crystalkeep PRIVATE ${CK_WEB_MEMORY_FLAGS} ${packed} -lidbfs.js
                      "SHELL:--shell-file ${web}/shell.html" "SHELL:--pre-js ${web}/pre.js"
                      -sEXPORTED_RUNTIME_METHODS=[FS,IDBFS,ccall,UTF8ToString]
                      -sEXPORTED_FUNCTIONS=[_main,_ck_web_state,_ck_web_object,_ck_web_add_fragments,_ck_web_journal_part_bytes,_ck_web_rebuild_pace]
                      -sEXIT_RUNTIME=0 -sMINIFY_HTML=0
                      # SDL's JavaScript calls these from emscripten's library (a file:
                      # their names begin with "$", which the shell would expand).
                      "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library_functions.json")
  set_property(TARGET crystalkeep APPEND PROPERTY LINK_DEPENDS "${web}/shell.html" "${web}/pre.js")
  add_custom_command(TARGET crystalkeep POST_BUILD
                     COMMAND ${CMAKE_COMMAND} -E copy_if_different "${web}/manifest.webmanifest"
                             "${page}/manifest.webmanifest"
                     VERBATIM)
  # The benchmarks run under node, reading and writing the machine's files; scripts/web.sh bench
  # builds them, the page's build does not.
  if(TARGET crystalkeep_bench)
    set_target_properties(crystalkeep_bench PROPERTIES EXCLUDE_FROM_ALL ON)
    # The allocation counter wraps glibc's allocator; this one wraps the C++ operators.
    get_target_property(ck_bench_sources crystalkeep_bench SOURCES)
    list(FILTER ck_bench_sources EXCLUDE REGEX "alloc_counter\\.cpp$")
    list(APPEND ck_bench_sources "${web}/bench_alloc_counter.cpp")
    set_target_properties(crystalkeep_bench PROPERTIES SOURCES "${ck_bench_sources}")
    target_include_directories(crystalkeep_bench PRIVATE "${CMAKE_SOURCE_DIR}/bench")
    target_link_options(crystalkeep_bench PRIVATE ${CK_WEB_MEMORY_FLAGS} -sENVIRONMENT=node
                        -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
endfunction()
cmake_language(DEFER DIRECTORY "${CMAKE_SOURCE_DIR}" CALL ck_web_page)
