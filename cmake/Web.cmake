# The browser build, with Debian's emscripten (the `web` preset, or emcmake):
# the rules, the presentation and the queue as they are, a WebGL2 renderer
# and a page shell in place of the desktop's, and the headless runner as a
# node program so that its runs can be checked against the same files as the
# native one. What needs a desktop is left out, one line each.
message(STATUS "Emscripten: the desktop game, its window (GLFW, GLEW, OpenGL 3.3) and its install not built")

# emcc runs its JavaScript passes with node; a node that does not search
# Debian's module folder finds no acorn there, so every link is given it.
set(SNOWCASTER_NODE_MODULES /usr/share/nodejs CACHE PATH "Where emcc's node finds acorn")
if(NOT CMAKE_CXX_LINKER_LAUNCHER)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${SNOWCASTER_NODE_MODULES}")
endif()

# The node that runs the runner in the tests. emcmake's emulator carries a
# flag newer nodes refuse, so the tests call node themselves.
find_program(SNOWCASTER_NODE NAMES node nodejs REQUIRED)
# The native runner, for the tests that replay in it what the page recorded:
# the web presets name the release build's, which scripts/test builds before
# this build's tests run.
set(SNOWCASTER_NATIVE_SIM "" CACHE FILEPATH "The native snowcaster-sim that replays the page's recordings")

# The page's renderer sources sit beside the desktop's in the render library.
file(GLOB SNOWCASTER_WEBGL_SOURCES CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/src/render/webgl/*.cpp)

# A program run by node: it reads the files it is given as they are on disk
# (NODERAWFS), compiles its wasm before main rather than fetching it, ends
# with main's exit code after flushing its output, and grows its memory as
# the desktop's would.
function(snowcaster_node_program target)
  target_link_options(${target} PRIVATE -sENVIRONMENT=node -sNODERAWFS=1 -sWASM_ASYNC_COMPILATION=0
                      -sEXIT_RUNTIME=1 -sALLOW_MEMORY_GROWTH=1)
endfunction()

# The tools turn an exception, running out of memory above all, into one
# line and exit code 2; emscripten catches none unless asked. The rules are
# left without, so their calls stay plain wasm calls.
function(snowcaster_catch_exceptions target)
  target_compile_options(${target} PRIVATE -fexceptions)
  get_target_property(type ${target} TYPE)
  if(type STREQUAL "EXECUTABLE")
    target_link_options(${target} PRIVATE -fexceptions)
  endif()
endfunction()

# The page: build-web/site/index.html from the template
# src/shell/web/index.html, beside it index.js and index.wasm; nothing else
# is fetched, the atlas and the levels are in the wasm.
set(SNOWCASTER_SITE_DIR ${CMAKE_BINARY_DIR}/site)
function(add_web_site)
  set(template ${PROJECT_SOURCE_DIR}/src/shell/web/index.html)
  # The playthrough built in as bytes.
  set(playthrough ${CMAKE_BINARY_DIR}/generated/Playthrough.cpp)
  add_custom_command(
    OUTPUT ${playthrough}
    COMMAND ${CMAKE_COMMAND} -DINPUT=${PROJECT_SOURCE_DIR}/data/playthrough.events -DOUTPUT=${playthrough}
            -P ${PROJECT_SOURCE_DIR}/cmake/EmbedPlaythrough.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/data/playthrough.events ${PROJECT_SOURCE_DIR}/cmake/EmbedPlaythrough.cmake
    VERBATIM)
  add_executable(snowcaster-web ${PROJECT_SOURCE_DIR}/src/shell/web/WebMain.cpp ${playthrough})
  target_link_libraries(snowcaster-web PRIVATE snowcaster_page snowcaster_present snowcaster_render)
  set_target_properties(snowcaster-web PROPERTIES OUTPUT_NAME index SUFFIX .html
                                                  RUNTIME_OUTPUT_DIRECTORY ${SNOWCASTER_SITE_DIR}
                                                  LINK_DEPENDS ${template})
  # The page is left as written: emcc would minify it with htmlmin, a
  # program Debian's emscripten does not bring, for a few hundred bytes.
  target_link_options(snowcaster-web PRIVATE "SHELL:--shell-file ${template}" -sENVIRONMENT=web
                      -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sMINIFY_HTML=0 -sALLOW_MEMORY_GROWTH=1
                      -sEXPORTED_FUNCTIONS=_main,_malloc,_free
                      -sEXPORTED_RUNTIME_METHODS=UTF8ToString,stringToUTF8,lengthBytesUTF8)
endfunction()
