/*
 * Keeps the data folder's path in the current Runtime and does file work that must survive
 * interruption: reading whole files, replacing them in one step, renaming them out of the way and
 * clearing leftovers. Writing and clearing share the shape of the temporary name, TempMark plus
 * six characters, so a change to it must reach both.
 */
#include "platform/services/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

#include "platform/engine/Log.h"
#include "platform/engine/Runtime.h"

namespace Engine {
namespace {
// WriteTextAtomic's temporary files: the target's name, the mark and mkostemp's six letters.
constexpr std::string_view TempMark = ".tmp-";
constexpr std::size_t TempSuffixLength = 6;

std::string& DataPathStorage() { return Runtime::Current().DataPath(); }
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
    // An empty file sets failbit on `text`, not badbit on `in`, so it comes back as an empty
    // string and not as nullopt.
    if (in.bad()) return std::nullopt;
    return text.str();
}

bool Files::WriteTextAtomic(const std::string& path, const std::string& text) {
    // Made beside the target, because rename replaces a file in one step only within one file
    // system.
    std::string temp = path + std::string(TempMark) + std::string(TempSuffixLength, 'X');
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    bool written = true;
    // One write may take fewer bytes than offered: if the first takes 4096 of 10000, the next
    // starts at offset 4096 with 5904 left.
    for (std::size_t done = 0; written && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        written = n > 0;
        if (written) done += std::size_t(n);
    }
    // The bytes are flushed before the rename, so that a crash does not leave the target's name on
    // a half-written file.
    written = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

// With stamp 1000 the names tried are x.corrupt-1000, then x.corrupt-1000-2, and so on. Links are
// not followed, so a dangling one also counts as taken.
std::string Files::AsideName(const std::string& path) {
    const auto stamp =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const std::string base = path + ".corrupt-" + std::to_string(stamp);
    std::string aside = base;
    std::error_code ec;
    // Never over an earlier one of the same second.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(aside, ec)); ++n)
        aside = base + "-" + std::to_string(n);
    return aside;
}

std::optional<std::string> Files::MoveAside(const std::string& path) {
    const std::string aside = AsideName(path);
    std::error_code ec;
    std::filesystem::rename(path, aside, ec);
    if (ec) return std::nullopt;
    return aside;
}

void Files::RemoveStaleTemporaries(const std::string& folder) {
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t at = name.rfind(TempMark);
        // The mark needs a name before it and exactly six characters after it: save.tmp-a1B2c3
        // matches (4 + 5 + 6 = 15), save.tmp-old does not.
        if (at == std::string::npos || at == 0 || name.size() != at + TempMark.size() + TempSuffixLength) continue;
        std::error_code removeError;
        if (std::filesystem::remove(it->path(), removeError))
            Log::Info("Removed a temporary file an interrupted write left: " + it->path().string());
    }
}

}  // namespace Engine
