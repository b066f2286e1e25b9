#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace PelotrixRanking {

/// The files of one folder, served on the API's origin (the web build of the game).
/// Only plain names below the folder: no "..", no names starting with a dot, no symbolic link
/// that leads outside, nothing but regular files under the size limit.
/// A file with a precompressed twin beside it (NAME.br, NAME.gz) is sent in the form the client
/// accepts; names holding a content hash ("pelotrix.0123abcd.wasm") are cached for good, every
/// other file is revalidated on each use (ETag).
class StaticFiles {
public:
    /// What of a request decides the answer.
    struct Request {
        std::string_view target;
        std::string_view acceptEncoding;
        std::string_view ifNoneMatch;
    };

    struct File {
        std::filesystem::path path;  ///< what to send: the file or its compressed twin
        int status = 200;            ///< or 304 when the client's copy is current (no body then)
        uintmax_t bytes = 0;         ///< of `path`
        std::vector<std::pair<std::string, std::string>> headers;
    };

    /// root: the folder, made absolute and resolved once; throws UsageError when it is not a folder.
    StaticFiles(const std::filesystem::path& root, uintmax_t maxFileBytes);

    /// The file a request names ("/" and folders give their index.html), or none.
    std::optional<File> Find(const Request& request) const;

    static std::string ContentTypeOf(const std::filesystem::path& file);
    /// "br", "gzip" or "" (identity): the best of the forms on offer that an Accept-Encoding allows.
    static std::string_view ChosenEncoding(std::string_view acceptEncoding, bool brotli, bool gzip);
    /// Whether a file name carries a content hash: a part of 8 or more hexadecimal digits between dots.
    static bool IsHashedName(std::string_view name);

private:
    std::optional<std::filesystem::path> SafeRelative(std::string_view target) const;
    std::optional<std::filesystem::path> Resolved(const std::filesystem::path& candidate) const;
    bool Inside(const std::filesystem::path& resolved) const;

    std::filesystem::path m_root;
    uintmax_t m_maxFileBytes;
};

}  // namespace PelotrixRanking
