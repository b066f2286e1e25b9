/*
 * Turns a request target into a file below one root folder, with the status and headers to answer
 * with. Find decodes and checks the target in SafeRelative, then Resolved follows links and
 * applies the folder, file type and size rules to the real path. Compressed twins pass through the
 * same checks before ChosenEncoding picks a form, and the entity tag of that form decides between
 * 200 and 304. Refusals and missing files alike come back as no value. After construction nothing
 * here changes the object's members.
 */
#include "server/StaticFiles.h"

#include "server/ServerOptions.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace PelotrixRanking {
namespace {

namespace fs = std::filesystem;

// The value of one hexadecimal digit, or -1 for any other character, which Decoded takes as a
// broken escape.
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
        // Both digits must lie within the text: "a%4" has i + 2 = 3 and size 3, so it is refused.
        if (i + 2 >= text.size() || HexDigit(text[i + 1]) < 0 || HexDigit(text[i + 2]) < 0) {
            return std::nullopt;
        }
        // "%41" gives 4 * 16 + 1 = 65, the letter A. The result is not decoded again, so "%252e"
        // ends as the literal text "%2e".
        decoded += static_cast<char>(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
        i += 2;
    }
    return decoded;
}

// What a page of ours may do: its own scripts, styles, pictures and requests, compiled
// WebAssembly, a service worker and a manifest of its own; nothing framed, nothing inline.
constexpr const char* CONTENT_SECURITY_POLICY =
    "default-src 'none'; script-src 'self' 'wasm-unsafe-eval'; connect-src 'self'; img-src 'self'; "
    "style-src 'self'; worker-src 'self'; manifest-src 'self'; base-uri 'none'; form-action 'none'; "
    "frame-ancestors 'none'";

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form makes texts of different length unequal. The casts matter because
    // tolower is undefined for negative char values.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Calls `each` with every element of a comma-separated header value, trimmed.
template <class Each>
void ForEachListed(std::string_view list, Each each) {
    while (!list.empty()) {
        std::size_t comma = list.find(',');
        std::string_view element = Trimmed(list.substr(0, comma));
        if (!element.empty()) each(element);
        // Without a comma the element was the last one, and the emptied list ends the loop.
        list = comma == std::string_view::npos ? std::string_view() : list.substr(comma + 1);
    }
}

// The q value of an Accept-Encoding element; an unreadable one counts as refusal.
double Quality(std::string_view element) {
    std::size_t at = element.find(";");
    if (at == std::string_view::npos) return 1;
    std::string_view parameter = Trimmed(element.substr(at + 1));
    // A first parameter other than q leaves the full preference of 1.
    if (parameter.size() < 2 || !EqualsIgnoringCase(parameter.substr(0, 2), "q=")) return 1;
    std::string value(parameter.substr(2));
    char* end = nullptr;
    double q = std::strtod(value.c_str(), &end);
    // The whole value must be a number from 0 to 1: "gzip;q=0.5" gives 0.5, while "q=2" and
    // "q=0.5x" give 0.
    return end == value.c_str() + value.size() && q >= 0 && q <= 1 ? q : 0;
}

// A strong validator of one representation: it changes when the file is replaced or rewritten.
std::string EntityTag(const fs::path& file, uintmax_t bytes, std::string_view encoding) {
    std::error_code error;
    auto written = fs::last_write_time(file, error).time_since_epoch();
    auto nanoseconds = std::chrono::duration_cast<std::chrono::nanoseconds>(written).count();
    char tag[64];
    // Size and write time in hexadecimal: 4096 bytes start the tag with "1000-". The encoding is
    // appended so that the plain and compressed forms get different tags.
    std::snprintf(tag, sizeof tag, "\"%jx-%llx", bytes, static_cast<unsigned long long>(nanoseconds));
    return std::string(tag) + (encoding.empty() ? "" : "-") + std::string(encoding) + "\"";
}

// Whether the client already holds this representation. Candidates are compared with their quotes,
// as the tag carries them too; "*" matches any tag.
bool Matches(std::string_view ifNoneMatch, const std::string& tag) {
    bool matched = false;
    ForEachListed(ifNoneMatch, [&](std::string_view candidate) {
        if (candidate.starts_with("W/")) candidate.remove_prefix(2);  // weak comparison, as for GET
        matched = matched || candidate == "*" || candidate == tag;
    });
    return matched;
}

}  // namespace

StaticFiles::StaticFiles(const fs::path& root, uintmax_t maxFileBytes) : m_maxFileBytes(maxFileBytes) {
    std::error_code error;
    // Inside compares path components against this, so the root has to be free of links and
    // relative parts just like the candidates.
    m_root = fs::canonical(root, error);
    if (error || !fs::is_directory(m_root)) {
        throw UsageError("--web-root wants a folder, not '" + root.string() + "'");
    }
}

std::optional<StaticFiles::File> StaticFiles::Find(const Request& request) const {
    // The query is cut off before decoding, so an escaped "%3F" remains part of the file name.
    std::optional<fs::path> relative = SafeRelative(request.target.substr(0, request.target.find('?')));
    if (!relative) {
        return std::nullopt;
    }
    std::optional<fs::path> found = Resolved(m_root / *relative);
    std::error_code error;
    // Resolved accepts regular files only, so a folder arrives here without a result. Its
    // index.html goes through the same checks as any other file.
    if (!found && fs::is_directory(m_root / *relative, error)) {
        found = Resolved(m_root / *relative / "index.html");
    }
    if (!found) {
        return std::nullopt;
    }
    // A twin that is missing, too large or linked out of the folder counts as not on offer. The
    // plain file must have passed the checks first, even if a twin is sent.
    std::optional<fs::path> brotli = Resolved(found->string() + ".br");
    std::optional<fs::path> gzip = Resolved(found->string() + ".gz");
    std::string_view encoding = ChosenEncoding(request.acceptEncoding, brotli.has_value(), gzip.has_value());
    // ChosenEncoding names only a form it was told exists, so the optional dereferenced here holds
    // a path.
    File file{encoding == "br" ? *brotli : encoding == "gzip" ? *gzip : *found};
    // The size of the form actually sent. The file may have vanished since it was resolved, which
    // then counts as not found.
    file.bytes = fs::file_size(file.path, error);
    if (error) {
        return std::nullopt;
    }
    std::string tag = EntityTag(file.path, file.bytes, encoding);
    file.status = Matches(request.ifNoneMatch, tag) ? 304 : 200;
    // The content type comes from the plain file, since the twin's own extension would be ".br" or
    // ".gz". With "no-cache" a client may keep its copy but must revalidate it before use.
    file.headers = {
        {"Content-Type", ContentTypeOf(*found)},
        {"ETag", tag},
        {"Cache-Control",
         IsHashedName(found->filename().string()) ? "public, max-age=31536000, immutable" : "no-cache"},
        {"Content-Security-Policy", CONTENT_SECURITY_POLICY},
        {"Referrer-Policy", "no-referrer"},
        {"X-Content-Type-Options", "nosniff"},
        {"Strict-Transport-Security", "max-age=31536000"},
    };
    // Sent with the plain form too: a shared cache must not hand one client's form to another that
    // accepts different codings.
    if (brotli || gzip) {
        file.headers.emplace_back("Vary", "Accept-Encoding");
    }
    if (!encoding.empty()) {
        file.headers.emplace_back("Content-Encoding", std::string(encoding));
    }
    return file;
}

// With both forms on offer, "gzip;q=0.5, *" gives br 1 and gzip 0.5, so br wins; "br;q=0, *"
// leaves gzip. An empty header yields the plain file.
std::string_view StaticFiles::ChosenEncoding(std::string_view acceptEncoding, bool brotli, bool gzip) {
    std::optional<double> brotliQuality, gzipQuality;
    double anyQuality = 0;  // "*" stands for every coding not named
    ForEachListed(acceptEncoding, [&](std::string_view element) {
        std::string_view coding = Trimmed(element.substr(0, element.find(';')));
        if (EqualsIgnoringCase(coding, "br")) brotliQuality = Quality(element);
        if (EqualsIgnoringCase(coding, "gzip") || EqualsIgnoringCase(coding, "x-gzip")) gzipQuality = Quality(element);
        if (coding == "*") anyQuality = Quality(element);
    });
    // A coding's own q value goes before that of "*", so an explicit refusal holds. A form not on
    // offer gets 0.
    double b = brotli ? brotliQuality.value_or(anyQuality) : 0;
    double g = gzip ? gzipQuality.value_or(anyQuality) : 0;
    if (b > 0 && b >= g) return "br";  // the smaller of the two at equal preference
    if (g > 0) return "gzip";
    return "";
}

// For "pelotrix.0123abcd.wasm" the part between the dots at 8 and 17 has 8 hexadecimal digits, so
// it counts. The part before the first dot is not tested: "deadbeef.js" is no hashed name.
bool StaticFiles::IsHashedName(std::string_view name) {
    std::size_t start = name.find('.');
    while (start != std::string_view::npos) {
        std::size_t end = name.find('.', start + 1);
        if (end == std::string_view::npos) return false;  // the extension is no hash
        std::string_view part = name.substr(start + 1, end - start - 1);
        bool hex = part.size() >= 8 && std::all_of(part.begin(), part.end(), [](char c) {
                       return std::isxdigit(static_cast<unsigned char>(c)) != 0;
                   });
        if (hex) return true;
        start = end;
    }
    return false;
}

// The regular file at candidate, resolved, inside the folder and under the size cap; or none.
std::optional<fs::path> StaticFiles::Resolved(const fs::path& candidate) const {
    std::error_code error;
    // Fails when the path does not exist, so a missing file ends here as none. A file of exactly
    // the maximum size still passes.
    fs::path resolved = fs::canonical(candidate, error);
    if (error || !Inside(resolved) || !fs::is_regular_file(resolved, error) ||
        fs::file_size(resolved, error) > m_maxFileBytes || error) {
        return std::nullopt;
    }
    return resolved;
}

// Decoding comes before splitting, so "%2e%2e" is seen as ".." and "%2F" as a separator.
// "/a//b.js" becomes "a/b.js", and "/" an empty path, which stands for the root itself.
std::optional<fs::path> StaticFiles::SafeRelative(std::string_view target) const {
    std::optional<std::string> decoded = Decoded(target);
    if (!decoded || decoded->empty() || decoded->front() != '/') {
        return std::nullopt;
    }
    fs::path relative;
    std::size_t start = 1;
    // With a trailing slash start reaches size itself, which substr allows and answers with an
    // empty segment.
    while (start <= decoded->size()) {
        std::size_t end = std::min(decoded->find('/', start), decoded->size());
        std::string segment = decoded->substr(start, end - start);
        // The leading dot covers "..", "." and hidden names. The length of 2 is spelled out
        // because the null character would otherwise end the set.
        bool unsafe =
            segment.starts_with('.') || segment.find_first_of(std::string_view("\\\0", 2)) != std::string::npos;
        if (unsafe) {
            return std::nullopt;
        }
        if (!segment.empty()) {
            // A segment holds no slash, so it cannot be an absolute path, which would replace what
            // was collected so far.
            relative /= segment;
        }
        start = end + 1;
    }
    return relative;
}

// Checked on the resolved path, so a symbolic link inside the folder cannot lead out of it.
bool StaticFiles::Inside(const fs::path& resolved) const {
    // Compares whole components, so a root of /srv/web does not take in /srv/website.
    auto [rootEnd, resolvedAt] = std::mismatch(m_root.begin(), m_root.end(), resolved.begin(), resolved.end());
    if (rootEnd != m_root.end()) {
        return false;
    }
    // Only the components below the root are tested; the root itself may lie under a dot folder.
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
        {".webmanifest", "application/manifest+json"},
    };
    // Only the last extension counts and its case matters; an unknown one is sent as plain bytes.
    auto type = types.find(file.extension().string());
    return type == types.end() ? "application/octet-stream" : type->second;
}

}  // namespace PelotrixRanking
