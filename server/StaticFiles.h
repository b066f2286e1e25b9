#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace PelotrixRanking {

/// The files of one folder, served on the API's origin (the web build of the game).
/// Only plain names below the folder: no "..", no names starting with a dot, no symbolic link
/// that leads outside, nothing but regular files under the size limit.
class StaticFiles {
public:
    struct File {
        std::filesystem::path path;
        std::string contentType;
    };

    /// root: the folder, made absolute and resolved once; throws UsageError when it is not a folder.
    StaticFiles(const std::filesystem::path& root, uintmax_t maxFileBytes);

    /// The file a request path names ("/" and folders give their index.html), or none.
    std::optional<File> Find(std::string_view target) const;

    static std::string ContentTypeOf(const std::filesystem::path& file);

private:
    std::optional<std::filesystem::path> SafeRelative(std::string_view target) const;
    bool Inside(const std::filesystem::path& resolved) const;

    std::filesystem::path m_root;
    uintmax_t m_maxFileBytes;
};

}  // namespace PelotrixRanking
