# The browser build's toolchain: Debian's emscripten (its own CMake platform file), with the
# libraries scripts/web-deps builds from Debian's sources (GAME_WEB_PREFIX). scripts/web
# configures build-web/ with it:
#   cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/WebToolchain.cmake -DGAME_WEB_PREFIX=DIR
# Debian's emcc loads Debian's acorn through NODE_PATH=/usr/share/nodejs (scripts/web sets it).
include(/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake)
# Checks of the compiler build a static library, not a page.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)
