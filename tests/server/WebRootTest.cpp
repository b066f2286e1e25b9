// --web-root: the web build's files on the API's origin, and nothing outside the folder.

#include "RankingServerTest.h"
#include "RawTls.h"

#include "server/StaticFiles.h"

#include <fstream>

namespace RankingTest {
namespace {

using PelotrixRanking::StaticFiles;

// The stream is a temporary, closed at the end of its statement, so the text is on disk before the
// next line runs. An existing file is replaced.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Builds a web root one level below a temporary folder, so that a file can lie just outside the
// root and still be removed with it.
class WebRootTest : public RankingServerTest {
protected:
    void SetUp() override {
        m_root = m_outside.Path() / "web";
        WriteFile(m_root / "index.html", "<!doctype html><title>Pelotrix</title>");
        // The size is 3 * 1024 * 1024 + 3 = 3145731 bytes: large enough to exceed the cap of the
        // last test, and with a tail that shows whether a body was sent to its end.
        WriteFile(m_root / "pelotrix.wasm", std::string(3 * 1024 * 1024, '\0') + "end");
        // Precompressed twins: their bodies only need to tell which one was sent.
        WriteFile(m_root / "pelotrix.0a1b2c3d4e.js", "plain");
        // This script has both compressed twins, while sw.js has only a gzip one, so a client that
        // prefers Brotli must fall back there.
        WriteFile(m_root / "pelotrix.0a1b2c3d4e.js.br", "brotli");
        WriteFile(m_root / "pelotrix.0a1b2c3d4e.js.gz", "gzip");
        WriteFile(m_root / "sw.js", "worker");
        WriteFile(m_root / "sw.js.gz", "gzip worker");
        WriteFile(m_root / "assets" / "ball.svg", "<svg/>");
        WriteFile(m_root / "manifest.webmanifest", "{}");
        WriteFile(m_root / ".env", "secret");
        WriteFile(m_outside.Path() / "outside.txt", "secret");
        // Links that lead out of the root: a file, a compressed twin of the index page and a whole
        // folder. The link to inside.svg ends within the root and is to be served, so links as
        // such are not refused.
        std::filesystem::create_symlink(m_outside.Path() / "outside.txt", m_root / "escape.json");
        std::filesystem::create_symlink(m_outside.Path() / "outside.txt", m_root / "index.html.br");
        std::filesystem::create_symlink(m_outside.Path(), m_root / "up");
        std::filesystem::create_symlink(m_root / "assets" / "ball.svg", m_root / "inside.svg");
        // The server starts on the finished folder.
        Restart({"--web-root", m_root.string()});
    }

    // Sends the request line as written, so dot segments and odd escapes reach the server without
    // a client library tidying them. Each extra header must bring its own line ending.
    std::string Raw(const std::string& method, const std::string& path, const std::string& headers = "") {
        return ExchangeRaw(m_server->Port(), ServerCertificates().ca,
                           method + " " + path + " HTTP/1.1\r\nHost: x\r\n" + headers + "Connection: close\r\n\r\n");
    }

    TempDir m_outside;
    std::filesystem::path m_root;
};

// A size of 0 marks a path that must answer 404; its content type is then not looked at.
struct Served {
    const char* path;
    const char* contentType;
    std::size_t bytes;
};

TEST_F(WebRootTest, ServesTheFolderWithItsContentTypes) {
    // The sizes are those of the texts written in SetUp: the page is 15 + 7 + 8 + 8 = 38 bytes,
    // the drawing 6 and the manifest 2. The query in the second row must not become part of the
    // file name.
    const Served served[] = {
        {"/", "text/html; charset=utf-8", 38},
        {"/index.html?v=3", "text/html; charset=utf-8", 38},
        {"/pelotrix.wasm", "application/wasm", 3 * 1024 * 1024 + 3},
        {"/assets/ball.svg", "image/svg+xml", 6},
        {"/manifest.webmanifest", "application/manifest+json", 2},
        {"/assets/", "", 0},  // a folder without index.html
        {"/inside.svg", "image/svg+xml", 6},
    };
    for (const Served& file : served) {
        Result result = Client().Get(file.path);
        ASSERT_TRUE(result) << file.path << ": " << result.ErrorText();
        if (file.bytes == 0) {
            EXPECT_EQ(result->status, 404) << file.path;
            continue;
        }
        EXPECT_EQ(result->status, 200) << file.path;
        EXPECT_EQ(result->headers.at("content-type"), file.contentType) << file.path;
        EXPECT_EQ(result->body.size(), file.bytes) << file.path;
    }
    EXPECT_EQ(GetJson("/healthz")["status"], "ok") << "API routes come first";
}

TEST_F(WebRootTest, NothingOutsideTheFolderNorHiddenIsServed) {
    // Covers parent folders written plainly, with encoded dots, encoded slashes and backslashes,
    // then links out of the root, hidden files, an encoded null byte and a malformed escape.
    const char* refused[] = {
        "/../outside.txt",
        "/assets/../../outside.txt",
        "/%2e%2e/outside.txt",
        "/assets/%2E%2E/%2e%2e/outside.txt",
        "/escape.json",
        "/up/outside.txt",
        "/.env",
        "/assets/..%2f..%2foutside.txt",
        "/%2eenv",
        "/index.html%00.png",
        "/assets\\..\\..\\outside.txt",
        "/bad%zzescape",
    };
    for (const char* path : refused) {
        std::string answer = Raw("GET", path);
        int status = StatusOf(answer);
        // Either refusal is fine, as a malformed path may be rejected before any file is looked
        // for. The text "secret" is the content of both forbidden files, so its absence proves
        // that neither leaked.
        EXPECT_TRUE(status == 404 || status == 400) << path << ": " << answer.substr(0, 80);
        EXPECT_EQ(answer.find("secret"), std::string::npos) << path;
    }
    // A compressed twin that leads out of the folder is no twin.
    Result page = Client().Get("/", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(page);
    EXPECT_EQ(page->body, "<!doctype html><title>Pelotrix</title>");
    EXPECT_EQ(page->headers.count("content-encoding"), 0u);
}

// The two flags tell which compressed twins exist; an empty answer means the plain file.
TEST(ChosenEncodingTest, TheBestFormTheClientAccepts) {
    struct Case {
        const char* acceptEncoding;
        bool brotli, gzip;
        const char* chosen;
    };
    // The higher weight wins, and Brotli wins a tie: at 0.9 against 0.5 gzip is chosen, at 0.5
    // each it is br. A weight of 0 rules a coding out, a named coding overrides the star, and a
    // weight that is no number or exceeds 1 discards its entry. Names match in any case, and
    // x-gzip counts as gzip.
    const Case cases[] = {
        {"", true, true, ""},
        {"gzip, deflate, br", true, true, "br"},
        {"gzip, deflate, br", false, true, "gzip"},
        {"gzip, deflate, br", false, false, ""},
        {"gzip", true, true, "gzip"},
        {"BR", true, true, "br"},
        {"br;q=0, gzip", true, true, "gzip"},
        {"gzip;q=0.9, br;q=0.5", true, true, "gzip"},
        {" br ; q=0.5 ,gzip;q=0.5", true, true, "br"},
        {"*", true, true, "br"},
        {"*;q=0, gzip", true, true, "gzip"},
        {"identity", true, true, ""},
        {"br;q=0, gzip;q=0", true, true, ""},
        {"br;q=x, x-gzip", true, true, "gzip"},
        {"br;q=2", true, true, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StaticFiles::ChosenEncoding(c.acceptEncoding, c.brotli, c.gzip), c.chosen)
            << "'" << c.acceptEncoding << "' br " << c.brotli << " gz " << c.gzip;
    }
}

TEST(HashedNameTest, OnlyAHexPartBetweenDotsCounts) {
    // Eight hex digits are enough and seven are not, in either case of letters. The part must have
    // a dot on both sides, so a hash at the start or the end of the name does not count, and a
    // single "g" spoils it. A wrong yes would let browsers keep a changing file for a year.
    const std::pair<const char*, bool> names[] = {
        {"pelotrix.0a1b2c3d.wasm", true},
        {"icon-192.5f00aa33e1.png", true},
        {"pelotrix.0A1B2C3D4E5F.data", true},
        {"index.html", false},
        {"sw.js", false},
        {"pelotrix.0a1b2c3.wasm", false},
        {"deadbeef12.js", false},
        {"pelotrix.js.0a1b2c3d", false},
        {"app.0a1b2c3g.js", false},
    };
    for (const auto& [name, hashed] : names) {
        EXPECT_EQ(StaticFiles::IsHashedName(name), hashed) << name;
    }
}

TEST_F(WebRootTest, SendsTheCompressedFormTheClientAccepts) {
    struct Case {
        const char* path;
        const char* acceptEncoding;
        const char* body;
        const char* encoding;  // "" for none
    };
    // The last row accepts Brotli, but only a gzip twin exists for that file.
    const Case cases[] = {
        {"/pelotrix.0a1b2c3d4e.js", "gzip, deflate, br", "brotli", "br"},
        {"/pelotrix.0a1b2c3d4e.js", "gzip", "gzip", "gzip"},
        {"/pelotrix.0a1b2c3d4e.js", "", "plain", ""},
        {"/sw.js", "gzip, deflate, br", "gzip worker", "gzip"},
    };
    for (const Case& c : cases) {
        Result result = Client().Get(c.path, {{"Accept-Encoding", c.acceptEncoding}});
        ASSERT_TRUE(result) << c.path;
        EXPECT_EQ(result->status, 200);
        EXPECT_EQ(result->body, c.body) << c.path << " " << c.acceptEncoding;
        auto encoding = result->headers.find("content-encoding");
        // An absent header is read as an empty string, so that it can be compared with the table.
        EXPECT_EQ(encoding == result->headers.end() ? "" : encoding->second, c.encoding) << c.path;
        // Expected on the plain form too: a shared cache that stored it must not hand it to
        // clients with other encodings, or the reverse.
        EXPECT_EQ(result->headers.at("vary"), "Accept-Encoding") << c.path;
        EXPECT_EQ(result->headers.at("content-type"), "text/javascript; charset=utf-8") << c.path;
    }
    Result plain = Client().Get("/assets/ball.svg", {{"Accept-Encoding", "br"}});
    ASSERT_TRUE(plain);
    EXPECT_EQ(plain->headers.count("vary"), 0u) << "one form only: nothing varies";
}

TEST_F(WebRootTest, HashedFilesAreKeptForGoodAndTheRestRevalidated) {
    // Only the name with a hash may be kept, for 31536000 seconds or 365 days, since new content
    // gets a new name. The others keep their names across builds and must be checked again on each
    // use.
    const std::pair<const char*, const char*> caching[] = {
        {"/pelotrix.0a1b2c3d4e.js", "public, max-age=31536000, immutable"},
        {"/", "no-cache"},
        {"/sw.js", "no-cache"},
        {"/pelotrix.wasm", "no-cache"},
    };
    for (const auto& [path, cacheControl] : caching) {
        Result first = Client().Get(path, {{"Accept-Encoding", "br"}});
        ASSERT_TRUE(first) << path;
        EXPECT_EQ(first->headers.at("cache-control"), cacheControl) << path;
        const std::string tag = first->headers.at("etag");
        // Sends the same Accept-Encoding as before, because a tag belongs to one form of the file.
        // The unknown tag in front checks that the whole list is searched, not just its first
        // entry.
        Result again = Client().Get(path, {{"Accept-Encoding", "br"}, {"If-None-Match", "\"other\", " + tag}});
        ASSERT_TRUE(again) << path;
        EXPECT_EQ(again->status, 304) << path;
        EXPECT_EQ(again->body, "") << path;
        EXPECT_EQ(again->headers.at("etag"), tag) << path;
        EXPECT_EQ(again->headers.at("cache-control"), cacheControl) << path;
    }
    // Another form of the same file, or the file rewritten, is another entity.
    std::string brotliTag = Client().Get("/pelotrix.0a1b2c3d4e.js", {{"Accept-Encoding", "br"}})->headers.at("etag");
    // This request names no encoding, so the plain form is due and the Brotli tag must not match
    // it. A 304 here would leave the client with a body in the wrong encoding.
    EXPECT_EQ(Client().Get("/pelotrix.0a1b2c3d4e.js", {{"If-None-Match", brotliTag}})->status, 200);
    std::string pageTag = Client().Get("/")->headers.at("etag");
    // The file changes under the running server, which must notice it without a restart. The new
    // page is 40 bytes against 38.
    WriteFile(m_root / "index.html", "<!doctype html><title>Pelotrix 2</title>");
    Result rewritten = Client().Get("/", {{"If-None-Match", pageTag}});
    EXPECT_EQ(rewritten->status, 200);
    EXPECT_EQ(rewritten->body, "<!doctype html><title>Pelotrix 2</title>");
}

TEST_F(WebRootTest, EveryFileCarriesThePublicPageHeaders) {
    for (const char* path : {"/", "/pelotrix.0a1b2c3d4e.js", "/assets/ball.svg"}) {
        Result result = Client().Get(path);
        ASSERT_TRUE(result) << path;
        const std::string& policy = result->headers.at("content-security-policy");
        // Substrings are compared, so further directives may be added to the policy without
        // breaking this test.
        EXPECT_NE(policy.find("default-src 'none'"), std::string::npos) << policy;
        // 'wasm-unsafe-eval' lets the page compile WebAssembly without opening eval for scripts.
        EXPECT_NE(policy.find("script-src 'self' 'wasm-unsafe-eval'"), std::string::npos) << policy;
        EXPECT_EQ(policy.find("unsafe-inline"), std::string::npos) << policy;
        EXPECT_EQ(result->headers.at("x-content-type-options"), "nosniff");
        EXPECT_EQ(result->headers.at("referrer-policy"), "no-referrer");
        EXPECT_EQ(result->headers.at("strict-transport-security"), "max-age=31536000");
    }
}

TEST_F(WebRootTest, HeadAnswersAsGetWithoutTheBodyAndOtherMethodsAre405) {
    for (const char* path : {"/", "/pelotrix.wasm", "/pelotrix.0a1b2c3d4e.js", "/assets/ball.svg"}) {
        Result get = Client().Get(path, {{"Accept-Encoding", "gzip"}});
        ASSERT_TRUE(get) << path;
        std::string head = Raw("HEAD", path, "Accept-Encoding: gzip\r\n");
        EXPECT_EQ(StatusOf(head), 200) << path;
        // The length must be that of the form GET would send: 4 for the script's gzip twin, not
        // the 5 of its plain text.
        EXPECT_NE(head.find("Content-Length: " + std::to_string(get->body.size()) + "\r\n"), std::string::npos) << head;
        EXPECT_NE(head.find("ETag: " + get->headers.at("etag")), std::string::npos) << head;
        // None of the bodies ends in a blank line, so one sent by mistake would show at the end of
        // the answer.
        EXPECT_TRUE(head.ends_with("\r\n\r\n")) << "no body after the headers: " << head.substr(head.size() - 20);
    }
    for (const char* method : {"PUT", "POST", "DELETE", "OPTIONS"}) {
        // The explicit zero length tells the server that no body follows.
        std::string refused = Raw(method, "/index.html", "Content-Length: 0\r\n");
        EXPECT_EQ(StatusOf(refused), 405) << method;
        EXPECT_NE(refused.find("Allow: GET, HEAD\r\n"), std::string::npos) << refused;
        // An unknown path is 404 whatever the method, so a 405 implies that the file exists.
        EXPECT_EQ(StatusOf(Raw(method, "/missing.html", "Content-Length: 0\r\n")), 404) << method;
    }
    std::string missing = Raw("HEAD", "/missing.html");
    EXPECT_EQ(StatusOf(missing), 404);
    EXPECT_TRUE(missing.ends_with("\r\n\r\n")) << missing;
}

TEST_F(WebRootTest, FilesOverTheCapAreNotServed) {
    // The cap is 1 MiB, below the 3145731 bytes of the module. The small page shows that the rest
    // of the folder is still served.
    Restart({"--web-root", m_root.string(), "--max-file-bytes", "1048576"});
    Result big = Client().Get("/pelotrix.wasm");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 404);
    EXPECT_EQ(Client().Get("/")->status, 200);
}

}  // namespace
}  // namespace RankingTest
