/*
 * Builds the path of a game's save folder without creating it: the game's name under
 * XDG_DATA_HOME, else under .local/share in HOME, else "save" in the working directory.
 */
#include <cassert>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>

#include "engine/core/log.h"
#include "engine/store/store.h"

namespace engine {

bool isValidGameName(std::string_view gameName) {
    // ".." is refused even inside a name: "a..b" fails, "a.b" passes.
    return !gameName.empty() && gameName != "." && gameName.find('/') == std::string_view::npos &&
           gameName.find('\\') == std::string_view::npos && gameName.find("..") == std::string_view::npos &&
           gameName.find('\0') == std::string_view::npos;
}

std::filesystem::path defaultSaveDirectory(std::string_view gameName) {
    namespace fs = std::filesystem;
    const bool valid = isValidGameName(gameName);
    assert(valid && "the game name must be one plain path component");
    // Reached when NDEBUG removes the assert: a bad name must not lead out of the data folder.
    if (!valid) {
        log::error("store: game name \"", gameName, "\" is not a plain folder name; using \"game\"");
        gameName = "game";
    }
    const fs::path name{std::string(gameName)};
    // An empty or relative value counts as unset.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / name;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && fs::path(home).is_absolute()) {
        return fs::path(home) / ".local" / "share" / name;
    }
    // With an error_code, a failed lookup does not throw; the path then stays relative.
    std::error_code ec;
    fs::path cwd = fs::current_path(ec);
    return ec ? fs::path("save") : cwd / "save";
}

}  // namespace engine
