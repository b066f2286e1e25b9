/*
 * Finds and reads files below an ordered list of root folders. Each path first passes Inside,
 * which refuses absolute paths and those that climb out. Exists and ReadAll share Locate and so
 * agree on which root wins, while List merges the names of all roots.
 */
#include "platform/services/ResourceReader.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {
namespace fs = std::filesystem;

namespace {

// Paths climbing out of the roots are no resources.
std::optional<fs::path> Inside(const std::string& path) {
    // Normalising comes first so that hidden climbs show: "a/../b" becomes "b", but "a/../../b"
    // becomes "../b" and is refused.
    const fs::path relative = fs::path(path).lexically_normal();
    if (relative.is_absolute() || (!relative.empty() && *relative.begin() == "..")) return std::nullopt;
    return relative;
}

}  // namespace

ResourceReader::ResourceReader(std::vector<std::string> roots) : m_roots(std::move(roots)) {}

std::string ResourceReader::Locate(const std::string& file) const {
    const std::optional<fs::path> relative = Inside(file);
    if (!relative || file.empty()) return "";
    for (const std::string& root : m_roots) {
        const fs::path full = fs::path(root) / *relative;
        // With an error code, a root that is missing or cannot be examined is passed over instead
        // of throwing.
        std::error_code ec;
        if (fs::is_regular_file(full, ec)) return full.string();
    }
    return "";
}

bool ResourceReader::Exists(const std::string& file) const { return !Locate(file).empty(); }

std::optional<std::string> ResourceReader::ReadAll(const std::string& file) const {
    const std::string full = Locate(file);
    if (full.empty()) return std::nullopt;
    std::ifstream in(full, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream data;
    // An empty file gives an empty string, not nullopt.
    data << in.rdbuf();
    return std::move(data).str();
}

std::vector<std::string> ResourceReader::List(const std::string& folder) const {
    std::vector<std::string> names;
    const std::optional<fs::path> relative = Inside(folder);
    if (!relative) return names;
    for (const std::string& root : m_roots) {
        std::error_code ec;
        // A root without this folder yields an end iterator, so the loop adds nothing.
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(root) / *relative, ec))
            if (entry.is_regular_file(ec)) names.push_back(entry.path().filename().string());
    }
    // Sorting must come first, since unique removes only neighbouring duplicates.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace Engine
