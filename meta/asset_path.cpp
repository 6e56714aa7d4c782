#include "meta/asset_path.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/log.h"

namespace meta {

namespace {
std::filesystem::path& overrideDirectory() {
    static std::filesystem::path dir;
    return dir;
}

std::filesystem::path executableDirectory() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}
}  // namespace

void setAssetsDirectory(std::filesystem::path directory) {
    overrideDirectory() = std::move(directory);
}

std::filesystem::path assetPath(std::string_view relative) {
    std::vector<std::filesystem::path> roots;
    if (!overrideDirectory().empty()) roots.push_back(overrideDirectory());
    if (const char* source = std::getenv("GAME_SOURCE_DIR"); source && *source)
        roots.push_back(std::filesystem::path(source) / "assets");
    if (const auto exe = executableDirectory(); !exe.empty()) {
        roots.push_back(exe / "assets");
        roots.push_back(exe.parent_path() / "assets");
    }
    roots.emplace_back("assets");
    std::error_code ec;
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
    out = text.str();
    return true;
}

}  // namespace meta
