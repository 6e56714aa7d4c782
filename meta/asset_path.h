// Where the game's data files (text tables, settings) are found at run time.
//
// Order: the directory set with setAssetsDirectory (the app's --assets flag), then
// "$GAME_SOURCE_DIR/assets" (set by the test runner), then "assets" next to the
// executable or one level above it, then "./assets". A file that is in none of them
// resolves to the first candidate, so the caller's open fails and it logs and falls back.
#pragma once

#include <filesystem>
#include <string_view>

namespace meta {

void setAssetsDirectory(std::filesystem::path directory);
std::filesystem::path assetPath(std::string_view relative);
// The whole file, or nothing (with a log line) when it cannot be read.
bool readAssetFile(const std::filesystem::path& file, std::string& out);

}  // namespace meta
