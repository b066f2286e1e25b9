/*
 * Maps a request path to a regular file below one folder, or to nothing. The path first passes a
 * check of its text, in which it is decoded and split into segments, and then a check of the file
 * system's answer, in which links are resolved and the result is compared with the root. Both are
 * needed: the first cannot see links, and the second cannot see how the name was written.
 */
#include "server/StaticFiles.h"

#include "server/ServerOptions.h"

#include <algorithm>
#include <map>

namespace PelotrixRanking {
namespace {

namespace fs = std::filesystem;

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Percent escapes decoded; none when an escape is broken.
std::optional<std::string> Decoded(std::string_view text) {
    std::string decoded;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            decoded += text[i];
            continue;
        }
        // Both digits must exist: in "%4" i + 2 is 2, the size of the text, so it is refused.
        // "%41" passes and gives 4 * 16 + 1 = 65, an 'A'.
        if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) {
            return std::nullopt;
        }
        decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        // Skips the two digits; the loop itself steps over the '%'.
        i += 2;
    }
    return decoded;
}

}  // namespace

StaticFiles::StaticFiles(const fs::path& root, uintmax_t maxFileBytes) : m_maxFileBytes(maxFileBytes) {
    std::error_code error;
    // Inside() compares against resolved paths, so the root must be resolved as well.
    m_root = fs::canonical(root, error);
    if (error || !fs::is_directory(m_root)) {
        throw UsageError("--web-root wants a folder, not '" + root.string() + "'");
    }
}

// The query is cut off before decoding, so an escaped "%3F" stays part of the file's name.
std::optional<StaticFiles::File> StaticFiles::Find(std::string_view target) const {
    std::optional<fs::path> relative = SafeRelative(target.substr(0, target.find('?')));
    if (!relative) {
        return std::nullopt;
    }
    std::error_code error;
    fs::path resolved = fs::canonical(m_root / *relative, error);
    if (!error && fs::is_directory(resolved)) {
        // Resolved again because index.html may itself be a link. A folder without one gives an
        // error here, so folders are never listed.
        resolved = fs::canonical(resolved / "index.html", error);
    }
    // The error test comes first, as the path means nothing after a failed resolve. The last one
    // covers file_size, which sets the error anew.
    if (error || !Inside(resolved) || !fs::is_regular_file(resolved) ||
        fs::file_size(resolved, error) > m_maxFileBytes || error) {
        return std::nullopt;
    }
    return File{resolved, ContentTypeOf(resolved)};
}

// Decoding comes before splitting, so "%2e%2e" is seen as ".." and "%2F" separates like a plain
// slash.
std::optional<fs::path> StaticFiles::SafeRelative(std::string_view target) const {
    std::optional<std::string> decoded = Decoded(target);
    if (!decoded || decoded->empty() || decoded->front() != '/') {
        return std::nullopt;
    }
    fs::path relative;
    std::size_t start = 1;
    // For "/a//b" the segments are "a", "" and "b", and the empty one is skipped. For "/" there is
    // just one empty segment, so the result is an empty path, meaning the root itself.
    while (start <= decoded->size()) {
        std::size_t end = std::min(decoded->find('/', start), decoded->size());
        std::string segment = decoded->substr(start, end - start);
        // The explicit length 2 keeps the NUL in the set; as a plain literal it would end at it. A
        // NUL in a name would cut it short in system calls.
        bool unsafe =
            segment.starts_with('.') || segment.find_first_of(std::string_view("\\\0", 2)) != std::string::npos;
        if (unsafe) {
            return std::nullopt;
        }
        if (!segment.empty()) {
            relative /= segment;
        }
        start = end + 1;
    }
    return relative;
}

// Checked on the resolved path, so a symbolic link inside the folder cannot lead out of it.
bool StaticFiles::Inside(const fs::path& resolved) const {
    // Compares whole path components, not characters, so a root of /srv/web does not take in
    // /srv/web2.
    auto [rootEnd, resolvedAt] = std::mismatch(m_root.begin(), m_root.end(), resolved.begin(), resolved.end());
    if (rootEnd != m_root.end()) {
        return false;
    }
    for (auto part = resolvedAt; part != resolved.end(); ++part) {
        if (part->string().starts_with('.')) {
            return false;  // a link to a dotfile inside the folder is still a dotfile
        }
    }
    return true;
}

std::string StaticFiles::ContentTypeOf(const fs::path& file) {
    static const std::map<std::string, std::string> types{
        {".html", "text/html; charset=utf-8"},
        {".js", "text/javascript; charset=utf-8"},
        {".wasm", "application/wasm"},
        {".data", "application/octet-stream"},
        {".png", "image/png"},
        {".svg", "image/svg+xml"},
        {".css", "text/css; charset=utf-8"},
        {".json", "application/json"},
    };
    // Only the last extension counts, case included: "game.js.map" looks up ".map" and gets the
    // general binary type.
    auto type = types.find(file.extension().string());
    return type == types.end() ? "application/octet-stream" : type->second;
}

}  // namespace PelotrixRanking
