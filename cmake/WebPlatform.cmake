# The browser build (WebAssembly): the libraries scripts/web_deps.sh builds into its cache folder,
# the header-only libraries from the system's include folder, and the page's link settings.
# CMakeLists.txt includes this in place of the desktop's dependency search; it defines the same
# target names the game links.

if(NOT WEB_DEPS_PREFIX)
  if(DEFINED ENV{WEB_DEPS_CACHE})
    set(WEB_DEPS_PREFIX "$ENV{WEB_DEPS_CACHE}/prefix")
  elseif(DEFINED ENV{XDG_CACHE_HOME})
    set(WEB_DEPS_PREFIX "$ENV{XDG_CACHE_HOME}/sticker-drop-web/prefix")
  else()
    set(WEB_DEPS_PREFIX "$ENV{HOME}/.cache/sticker-drop-web/prefix")
  endif()
endif()
set(WEB_DEPS_PREFIX "${WEB_DEPS_PREFIX}" CACHE PATH "Where scripts/web_deps.sh installed the browser's libraries")
if(NOT EXISTS "${WEB_DEPS_PREFIX}/lib/libSDL2.a" OR NOT EXISTS "${WEB_DEPS_PREFIX}/lib/libsqlite3.a")
  message(FATAL_ERROR "The browser's libraries are missing in ${WEB_DEPS_PREFIX}: run scripts/web_deps.sh")
endif()

# Clang's warnings differ from GCC's: options only GCC knows are no error here, nor the
# experimental coroutine header the browser's C++ library has (runtime/Coroutine.hpp).
list(APPEND GAME_WARNINGS -Wno-unknown-warning-option -Wno-deprecated-experimental-coroutine)
# The command line and the error paths throw.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# Header-only libraries: a folder of links to their system folders, so the system's own C
# headers never come before the browser's.
set(WEB_HEADER_LINKS "${CMAKE_BINARY_DIR}/system-headers")
foreach(folder nlohmann fmt glm CLI tweeny stb)
  if(NOT EXISTS "/usr/include/${folder}")
    message(FATAL_ERROR "/usr/include/${folder} is missing: install the desktop build's packages (scripts/deps.sh)")
  endif()
  file(MAKE_DIRECTORY "${WEB_HEADER_LINKS}")
  file(CREATE_LINK "/usr/include/${folder}" "${WEB_HEADER_LINKS}/${folder}" SYMBOLIC)
endforeach()

function(web_library name)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  target_include_directories(${name} SYSTEM INTERFACE ${ARG_INCLUDES})
  target_link_libraries(${name} INTERFACE ${ARG_LIBS})
  target_compile_definitions(${name} INTERFACE ${ARG_DEFINES})
endfunction()

set(L "${WEB_DEPS_PREFIX}/lib")
set(I "${WEB_DEPS_PREFIX}/include")
web_library(nlohmann_json::nlohmann_json INCLUDES "${WEB_HEADER_LINKS}")
web_library(fmt::fmt INCLUDES "${WEB_HEADER_LINKS}" DEFINES FMT_HEADER_ONLY)
web_library(CLI11::CLI11 INCLUDES "${WEB_HEADER_LINKS}")
web_library(glm::glm INCLUDES "${WEB_HEADER_LINKS}")
web_library(tweeny_system INCLUDES "${WEB_HEADER_LINKS}")
web_library(PkgConfig::STB INCLUDES "${WEB_HEADER_LINKS}" "${WEB_HEADER_LINKS}/stb")
web_library(SQLite::SQLite3 INCLUDES "${I}" LIBS "${L}/libsqlite3.a")
web_library(Freetype::Freetype INCLUDES "${I}/freetype2" LIBS "${L}/libfreetype.a")
web_library(SDL2::SDL2 INCLUDES "${I}/SDL2" LIBS "${L}/libSDL2.a")
web_library(SDL2_mixer::SDL2_mixer INCLUDES "${I}/SDL2" LIBS "${L}/libSDL2_mixer.a")
web_library(SDL2_ttf::SDL2_ttf INCLUDES "${I}/SDL2" LIBS "${L}/libSDL2_ttf.a" "${L}/libfreetype.a")
web_library(bullet_system INCLUDES "${I}/bullet"
  LIBS "${L}/libBulletDynamics.a" "${L}/libBulletCollision.a" "${L}/libLinearMath.a")
# The browser brings GL itself (WebGL 2); it has no threads, and no libcurl: the analytics calls
# stay queued in the saved data there.
web_library(PkgConfig::EPOXY)
web_library(Threads::Threads)
web_library(CURL::libcurl)

# The page: WebGL 2, memory that grows, saved data on the page's persistent storage (mounted and
# read in by web/game_pre.js before the game starts), sound resumed at the first touch, and the
# designer data and art packed in game.data, which the page fetches beside game.wasm.
set(WEB_PAGE_DIR "${CMAKE_SOURCE_DIR}/web")
set(GAME_WEB_LINK_OPTIONS
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=67108864
  -sTOTAL_STACK=5242880 -sEXIT_RUNTIME=0 -lidbfs.js
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${WEB_PAGE_DIR}/library_functions.json"
  "SHELL:--pre-js ${WEB_PAGE_DIR}/game_pre.js"
  "SHELL:--preload-file ${CMAKE_BINARY_DIR}/package/data@/data")

# The data as packed (scripts/web_package_data.sh), staged again whenever a file under data/
# changes; the game relinks after it, which packs it.
file(GLOB_RECURSE WEB_DATA_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/data/*)
set(WEB_DATA_STAMP "${CMAKE_BINARY_DIR}/package/staged")
add_custom_command(OUTPUT "${WEB_DATA_STAMP}"
  COMMAND "${CMAKE_SOURCE_DIR}/scripts/web_package_data.sh" "${CMAKE_SOURCE_DIR}/data" "${CMAKE_BINARY_DIR}/package/data"
  COMMAND ${CMAKE_COMMAND} -E touch "${WEB_DATA_STAMP}"
  DEPENDS ${WEB_DATA_FILES} "${CMAKE_SOURCE_DIR}/scripts/web_package_data.sh"
  COMMENT "Staging the data the page packs")
add_custom_target(web_data DEPENDS "${WEB_DATA_STAMP}")
