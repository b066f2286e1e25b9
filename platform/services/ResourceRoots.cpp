/*
 * Decides which folders hold the resources: an explicit choice first, then the environment
 * variable, then what is found from the program's own folder. The results are normalised paths
 * without a trailing slash.
 */
#include "platform/services/ResourceRoots.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

#include "platform/services/Files.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

std::string Clean(const fs::path& path) {
    // "/opt/game/bin/../share/" becomes "/opt/game/share"; the size check below keeps a bare "/"
    // whole.
    std::string text = path.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string ProgramDir() {
    char* base = SDL_GetBasePath();
    // SDL may answer null here, and the current folder then stands in. The string is copied before
    // SDL's buffer is freed.
    const std::string dir = base ? base : "./";
    SDL_free(base);
    return dir;
}

}  // namespace

std::vector<std::string> ResourceRootsBeside(const std::string& programDir) {
    const fs::path dir(programDir);
    std::vector<std::string> roots;
    if (const std::optional<std::string> marker = Files::ReadText((dir / kResourceMarker).string())) {
        std::istringstream lines(*marker);
        for (std::string line; std::getline(lines, line);)
            if (!line.empty() && line[0] != '#') roots.push_back(Clean(dir / line));
    }
    // Reached without a marker file, and also when the marker holds only blank lines and #
    // comments.
    if (roots.empty()) roots.push_back(Clean(dir / PELOTRIX_INSTALLED_RESOURCES));
    return roots;
}

std::vector<std::string> FindResourceRoots(const std::string& choice) {
    if (!choice.empty()) return {Clean(choice)};
    if (const char* variable = std::getenv("PELOTRIX_RESOURCE_DIR"); variable && *variable) return {Clean(variable)};
    return ResourceRootsBeside(ProgramDir());
}

}  // namespace Engine
