/*
 * Builds an ordered list of candidate folders and tests it in two ways: findAssets wants one
 * folder holding every required file, while assetPath looks for a single file. Both rebuild the
 * list on each call, so a change of the override or of the working directory counts from the next
 * call on.
 */
#include "meta/asset_path.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/log.h"

namespace meta {

namespace {
std::filesystem::path& overrideDirectory() {
    static std::filesystem::path dir;
    return dir;
}

// The error_code overload does not throw; where the link cannot be read the result is empty and
// the search leaves out the folders around the executable.
std::filesystem::path executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

bool readable(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return false;
    std::ifstream in(file, std::ios::binary);
    char c;
    // Reading one byte proves access beyond the file merely existing. An empty file fails the read
    // but sets eof, so it still counts as readable.
    return in && (in.read(&c, 1) || in.eof());
}

// The first required file a folder lacks or cannot read; empty when it has them all.
std::string missingFrom(const std::filesystem::path& root) {
    for (std::string_view file : kRequiredAssets)
        if (!readable(root / file)) return std::string(file);
    return {};
}
}  // namespace

void setAssetsDirectory(std::filesystem::path directory) {
    overrideDirectory() = std::move(directory);
}

std::vector<std::filesystem::path> assetSearchPath() {
    if (!overrideDirectory().empty()) return {overrideDirectory()};
    std::vector<std::filesystem::path> roots;
    if (const char* source = std::getenv("GAME_SOURCE_DIR"); source && *source)
        roots.push_back(std::filesystem::path(source) / "assets");
    if (const auto exe = executableDirectory(); !exe.empty()) {
        // For /opt/game/bin/night_shift these are /opt/game/bin/assets, /opt/game/assets and
        // /opt/game/share/night-shift.
        roots.push_back(exe / "assets");
        roots.push_back(exe.parent_path() / "assets");
        roots.push_back(exe.parent_path() / "share" / "night-shift");
    }
    // Added unconditionally, so without an override the list still has an entry and assetPath can
    // take its front.
    roots.emplace_back("assets");
    return roots;
}

AssetsFound findAssets() {
    const std::vector<std::filesystem::path> roots = assetSearchPath();
    std::string looked;
    for (const auto& root : roots) {
        const std::string missing = missingFrom(root);
        if (missing.empty()) return {root, {}};
        std::error_code ec;
        // Made absolute only for the message, so the player sees which folder "./assets" meant.
        const auto shown = std::filesystem::absolute(root, ec);
        looked +=
            (looked.empty() ? "" : ", ") + (ec ? root : shown).string() + " (no readable " + missing + ")";
    }
    return {{},
            "the game's data files were not found; looked in " + looked +
                ". Start the game with --assets DIR, DIR holding text/ and settings/."};
}

std::filesystem::path assetPath(std::string_view relative) {
    const std::vector<std::filesystem::path> roots = assetSearchPath();
    std::error_code ec;
    // Each file is resolved on its own, so two files may come from different folders.
    for (const auto& root : roots)
        if (std::filesystem::is_regular_file(root / relative, ec)) return root / relative;
    return roots.front() / relative;
}

bool readAssetFile(const std::filesystem::path& file, std::string& out) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        engine::log::warn("data file ", file.string(), " could not be opened");
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The output is assigned only after the file has opened; on failure the caller's string keeps
    // its content.
    out = text.str();
    return true;
}

}  // namespace meta
