/*
 * Saves a picture into the player's pictures folder on the desktop. Picture asks PicturesFolder
 * for the place, creates it when missing and copies the file in, replacing one of the same name.
 * Both steps report through one error code, so a failure of either ends in a log line and an empty
 * answer.
 */
#include "platform/services/Share.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/engine/Log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// The tool's answer when it gives an absolute folder; empty when it is missing or says nothing.
std::string AskXdgUserDir() {
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen("xdg-user-dir PICTURES 2>/dev/null", "r"), pclose);
    if (!pipe) return "";
    char line[4096] = {};
    if (!std::fgets(line, sizeof line, pipe.get())) return "";
    std::string folder = line;
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '\r')) folder.pop_back();
    // A relative answer counts as none, so PicturesFolder goes on to the environment variables.
    return !folder.empty() && folder.front() == '/' ? folder : "";
}

}  // namespace

std::string Share::PicturesFolder() {
    if (std::string folder = AskXdgUserDir(); !folder.empty()) return folder;
    if (const char* folder = std::getenv("XDG_PICTURES_DIR"); folder && *folder == '/') return folder;
    const char* home = std::getenv("HOME");
    return (fs::path(home && *home ? home : ".") / "Pictures").string();
}

std::string Share::Picture(const std::string& file, const std::string& name, const std::string&) {
    const fs::path folder = PicturesFolder();
    // Only the last part of `name` is used: "shots/a.png" is saved as "a.png", directly in the
    // folder.
    const fs::path copy = folder / fs::path(name).filename();
    std::error_code error;
    fs::create_directories(folder, error);
    if (!error) fs::copy_file(file, copy, fs::copy_options::overwrite_existing, error);
    if (error) {
        Log::Error("Cannot save the picture in " + folder.string() + ": " + error.message());
        return "";
    }
    Log::Info("Picture saved: " + copy.string());
    return copy.string();
}

}  // namespace Engine
