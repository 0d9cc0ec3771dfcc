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
# the web presets name the test preset's, which scripts/test builds before
# this build's tests run.
set(SNOWCASTER_NATIVE_SIM "" CACHE FILEPATH "The native snowcaster-sim that replays the page's recordings")

# The site's icons are drawn by the icon tool built for this machine, as the
# Windows build's icon is: the web preset names the play preset's in
# build-play/, web-test the test preset's in build/.
set(SNOWCASTER_HOST_ICON_TOOL "" CACHE FILEPATH "snowcaster-icon built for this machine, which draws the site's icons")
# The site's zip is written with Python's zipfile, whose entries hold nothing
# of the machine or the time that built them; emcc itself runs on Python.
find_program(SNOWCASTER_PYTHON NAMES python3 REQUIRED)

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

# The site, build-web/site/: the page index.html from the template
# src/shell/web/index.html, beside it index.js and index.wasm (the atlas and
# the levels are in the wasm), the web app manifest with its icons, and the
# service worker that keeps them all for offline play. Beside the folder, the
# same files as one zip.
set(SNOWCASTER_SITE_DIR ${CMAKE_BINARY_DIR}/site)
set(SNOWCASTER_SITE_ZIP ${CMAKE_BINARY_DIR}/snowcaster-web.zip)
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
  if(NOT EXISTS "${SNOWCASTER_HOST_ICON_TOOL}")
    message(FATAL_ERROR "The site's icons are drawn by the icon tool built for this machine, which is not at "
                        "SNOWCASTER_HOST_ICON_TOOL='${SNOWCASTER_HOST_ICON_TOOL}': build it first (scripts/web does; "
                        "or cmake --preset play && cmake --build --preset play --target snowcaster-icon)")
  endif()
  # The icons a browser installs the site with and iPhones put on the home
  # screen: the desktop's figure at the two sizes the manifest names, and
  # the opaque one a launcher cuts into its own shape, at the manifest's size
  # and at the iPhone's.
  set(site_icons)
  foreach(icon "icon-192.png;192" "icon-512.png;512" "icon-maskable-512.png;--maskable;512"
               "apple-touch-icon.png;--maskable;180")
    list(POP_FRONT icon name)
    add_custom_command(
      OUTPUT ${SNOWCASTER_SITE_DIR}/${name}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${SNOWCASTER_SITE_DIR}
      COMMAND ${SNOWCASTER_HOST_ICON_TOOL} ${icon} ${SNOWCASTER_SITE_DIR}/${name}
      DEPENDS ${SNOWCASTER_HOST_ICON_TOOL}
      COMMENT "Drawing the site's ${name}"
      VERBATIM)
    list(APPEND site_icons ${name})
  endforeach()
  set(manifest ${PROJECT_SOURCE_DIR}/src/shell/web/manifest.webmanifest)
  add_custom_command(
    OUTPUT ${SNOWCASTER_SITE_DIR}/manifest.webmanifest
    COMMAND ${CMAKE_COMMAND} -E copy ${manifest} ${SNOWCASTER_SITE_DIR}/manifest.webmanifest
    DEPENDS ${manifest}
    VERBATIM)
  # What the worker keeps, the page first; the worker itself the browser
  # keeps on its own.
  set(kept index.html index.js index.wasm manifest.webmanifest ${site_icons})
  # The page's script and wasm are written with the page, so the worker and
  # the zip depend on them through the page's target.
  set(made_here manifest.webmanifest ${site_icons})
  list(TRANSFORM made_here PREPEND ${SNOWCASTER_SITE_DIR}/ OUTPUT_VARIABLE made_paths)
  list(JOIN kept "," kept_list)
  set(worker_template ${PROJECT_SOURCE_DIR}/src/shell/web/worker.js)
  add_custom_command(
    OUTPUT ${SNOWCASTER_SITE_DIR}/worker.js
    COMMAND ${CMAKE_COMMAND} -DSITE=${SNOWCASTER_SITE_DIR} -DFILES=${kept_list} -DTEMPLATE=${worker_template}
            -DOUTPUT=${SNOWCASTER_SITE_DIR}/worker.js -P ${PROJECT_SOURCE_DIR}/cmake/SiteWorker.cmake
    DEPENDS snowcaster-web ${made_paths} ${worker_template} ${PROJECT_SOURCE_DIR}/cmake/SiteWorker.cmake
    COMMENT "Writing the site's service worker"
    VERBATIM)
  add_custom_command(
    OUTPUT ${SNOWCASTER_SITE_ZIP}
    COMMAND ${SNOWCASTER_PYTHON} ${PROJECT_SOURCE_DIR}/cmake/SiteZip.py ${SNOWCASTER_SITE_ZIP} ${SNOWCASTER_SITE_DIR}
            ${kept} worker.js
    DEPENDS snowcaster-web ${made_paths} ${SNOWCASTER_SITE_DIR}/worker.js ${PROJECT_SOURCE_DIR}/cmake/SiteZip.py
    COMMENT "Packing the site into snowcaster-web.zip"
    VERBATIM)
  add_custom_target(snowcaster-site ALL DEPENDS ${SNOWCASTER_SITE_ZIP})
endfunction()
