# Third-party libraries of the browser build: static WebAssembly libraries that
# scripts/web-deps built from Debian's source packages into GAME_WEB_PREFIX, and the
# header-only ones (GLM, nlohmann-json, CLI11, stb) that it links there from the desktop's
# Debian -dev packages. They carry the desktop's target names, so the folders' CMake files
# are the same for both targets. OpenGL is WebGL2 through emscripten's GLES 3.0 headers and
# library (no loader), and sound goes to SDL's own audio device (no SDL_mixer).
set(GAME_WEB_PREFIX "" CACHE PATH "Prefix of the libraries scripts/web-deps built")
if(NOT EXISTS "${GAME_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "GAME_WEB_PREFIX (${GAME_WEB_PREFIX}) holds no libraries: build them with scripts/web-deps")
endif()

# game_web_library(NAME [PLAIN] INCLUDES <dirs under include>... LIBS <names>...)
# PLAIN: its headers come before the compiler's own (emcc puts its SDL 1 headers on the
# system include path, where SDL2's own would come after them).
function(game_web_library name)
  cmake_parse_arguments(ARG "PLAIN" "" "INCLUDES;LIBS" ${ARGN})
  if(ARG_PLAIN)
    string(REPLACE "::" "_" plain ${name})
    add_library(${plain} INTERFACE)
    add_library(${name} ALIAS ${plain})
    set(name ${plain})
  else()
    add_library(${name} INTERFACE IMPORTED GLOBAL)
  endif()
  set(includes)
  foreach(dir ${ARG_INCLUDES})
    list(APPEND includes ${GAME_WEB_PREFIX}/include${dir})
  endforeach()
  set(libs)
  foreach(lib ${ARG_LIBS})
    list(APPEND libs ${GAME_WEB_PREFIX}/lib/lib${lib}.a)
  endforeach()
  set_target_properties(${name} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${includes}"
    INTERFACE_LINK_LIBRARIES "${libs}")
endfunction()

game_web_library(glm::glm INCLUDES /)
game_web_library(nlohmann_json::nlohmann_json INCLUDES /)
game_web_library(CLI11::CLI11 INCLUDES /)
game_web_library(SQLite::SQLite3 INCLUDES / LIBS sqlite3)
game_web_library(PkgConfig::BULLET INCLUDES /bullet LIBS BulletDynamics BulletCollision LinearMath)
game_web_library(SDL2::SDL2 PLAIN INCLUDES /SDL2 LIBS SDL2)
game_web_library(SDL2_ttf::SDL2_ttf PLAIN INCLUDES /SDL2 LIBS SDL2_ttf freetype)
set(STB_INCLUDE_DIR ${GAME_WEB_PREFIX}/include)
# tinygltf's one header, from the desktop's Debian package, copied alone into the build
# (its folder, /usr/include, must not reach emcc's include path).
configure_file(/usr/include/tiny_gltf.h ${CMAKE_BINARY_DIR}/tinygltf/tiny_gltf.h COPYONLY)
add_library(game_tinygltf INTERFACE)
target_include_directories(game_tinygltf SYSTEM INTERFACE ${CMAKE_BINARY_DIR}/tinygltf)

# What a backend links for drawing and for the sound device (see Dependencies.cmake).
add_library(game_gl INTERFACE)
add_library(game_sound_device INTERFACE)
target_link_libraries(game_sound_device INTERFACE SDL2::SDL2)

# libc++ 13 of emcc 3.1.6 has coroutines only as <experimental/coroutine>: a header of our
# own brings its names into std (web/compat/coroutine). Exceptions are caught, as on the
# desktop (CLI11's --help, a bad data file's parse, a routine that throws).
# EM_ASM names its arguments $0, $1: not a pedantic warning on the target that needs it.
add_compile_options(-fcoroutines-ts -Wno-deprecated-experimental-coroutine -fexceptions -Wno-dollar-in-identifier-extension)
include_directories(SYSTEM ${CMAKE_SOURCE_DIR}/web/compat)
add_link_options(-fexceptions)
