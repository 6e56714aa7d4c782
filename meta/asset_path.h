// Where the game's data files (text tables, settings) are found at run time, wherever
// the game was started from.
//
// The folders searched, in order: the one set with setAssetsDirectory (the app's
// --assets flag; when set, no other is tried), "$GAME_SOURCE_DIR/assets" (set by the
// test runner), "assets" next to the executable (the build tree links it there),
// "assets" one level above it, "../share/night-shift" from the executable (an install:
// PREFIX/bin/night_shift reads PREFIX/share/night-shift), then "./assets". The first
// folder that holds every file of kRequiredAssets, each readable, is the game's.
//
// assetPath resolves a file against the same folders; a file that is in none of them
// resolves to the first candidate, so the caller's open fails and it logs and falls back.
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace meta {

// The files without which the game shows keys instead of texts, or runs without ads.
inline constexpr std::array<std::string_view, 3> kRequiredAssets{"text/en.json", "text/ru.json",
                                                                 "settings/game.json"};

void setAssetsDirectory(std::filesystem::path directory);
// The candidate folders, in search order.
std::vector<std::filesystem::path> assetSearchPath();

struct AssetsFound {
    std::filesystem::path directory;  // empty when no folder serves
    std::string problem;              // one line naming where it looked; empty when found
};
// The game's data folder, or why there is none.
AssetsFound findAssets();

std::filesystem::path assetPath(std::string_view relative);
// The whole file, or nothing (with a log line) when it cannot be read.
bool readAssetFile(const std::filesystem::path& file, std::string& out);

}  // namespace meta
