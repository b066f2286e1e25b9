#include "platform/services/Files.h"

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/engine/Log.h"

namespace Engine {
namespace {
std::string& DataPathStorage() {
    static std::string path = std::filesystem::temp_directory_path().string() + "/pelotrix";
    return path;
}
}  // namespace

const std::string& Files::DataPath() { return DataPathStorage(); }

bool Files::SetDataPath(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) {
        Log::Error("Cannot create data folder " + path + ": " + ec.message());
        return false;
    }
    std::string clean = path;
    while (clean.size() > 1 && clean.back() == '/') clean.pop_back();
    DataPathStorage() = clean;
    return true;
}

std::optional<std::string> Files::ReadText(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
    const std::string temp = path + ".tmp";
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                         ::fsync(fileno(f)) == 0;
    const bool closed = std::fclose(f) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

}  // namespace Engine
