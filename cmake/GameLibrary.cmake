# game_library(NAME DIR <dir> [DEPS <targets>...] [PRIVATE_DEPS <targets>...])
# One static library per folder: every .cpp in the folder (and its subfolders) is a source,
# but for the files of one target: a subfolder named desktop/ holds what only the desktop
# build compiles, one named web/ what only the browser build compiles (the same interface,
# one file per target; see ARCHITECTURE.md).
# Include paths are rooted at the repository, so code includes "engine/core/object.h".
# DEPS are our own libraries (and glm, the math vocabulary of every header), linked PUBLIC;
# PRIVATE_DEPS are third-party libraries a backend hides, so a stray include of one
# elsewhere fails to build.
function(game_library name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  if(EMSCRIPTEN)
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ARG_DIR}/(.*/)?desktop/")
  else()
    list(FILTER sources EXCLUDE REGEX "^${CMAKE_SOURCE_DIR}/${ARG_DIR}/(.*/)?web/")
  endif()
  add_library(${name} STATIC ${sources})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
endfunction()

# game_test(NAME DIR <dir> [DEPS <targets>...] [LABELS <labels>...])
# One GoogleTest executable per test folder; every test case becomes a CTest test.
function(game_test name)
  cmake_parse_arguments(ARG "" "DIR" "DEPS;LABELS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/${ARG_DIR}/*.cpp)
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest_main GTest::gmock)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  set(labels ${ARG_LABELS})
  if(NOT labels)
    set(labels unit)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES LABELS "${labels}"
    ENVIRONMENT "GAME_SOURCE_DIR=${CMAKE_SOURCE_DIR}")
endfunction()

# game_bench(NAME SOURCES <files>... DEPS <targets>...)
function(game_bench name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} benchmark::benchmark)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR})
  # A benchmark draws and plays what the player gets, models and voices included: the
  # repository's assets/ linked beside bench/<area>/, where the asset search looks
  # (the executable's folder's parent), as the game has it beside its executable.
  if(NOT TARGET game_bench_assets)
    add_custom_command(OUTPUT ${CMAKE_BINARY_DIR}/bench/assets
      COMMAND ${CMAKE_COMMAND} -E create_symlink ${CMAKE_SOURCE_DIR}/assets ${CMAKE_BINARY_DIR}/bench/assets
      COMMENT "Linking the game's assets beside the benchmarks")
    add_custom_target(game_bench_assets ALL DEPENDS ${CMAKE_BINARY_DIR}/bench/assets)
  endif()
  add_dependencies(${name} game_bench_assets)
endfunction()
