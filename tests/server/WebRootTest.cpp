// --web-root: the web build's files on the API's origin, and nothing outside the folder.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <fstream>

namespace RankingTest {
namespace {

// Makes the parent folders first, since std::ofstream does not create them. The stream is a
// temporary, so the file is closed when the statement ends; binary mode keeps the byte count equal
// to the text's length.
void WriteFile(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// Puts the web folder inside a larger temporary one, so that a forbidden file lies just one level
// above the root. Files and links are made before Restart, so the server finds them in place when
// it starts.
class WebRootTest : public RankingServerTest {
protected:
    void SetUp() override {
        m_root = m_outside.Path() / "web";
        WriteFile(m_root / "index.html", "<!doctype html><title>Pelotrix</title>");
        // 3 * 1048576 zero bytes and three letters make 3145731 bytes, enough to exceed the cap of
        // 1048576 set in the last test.
        WriteFile(m_root / "pelotrix.wasm", std::string(3 * 1024 * 1024, '\0') + "end");
        WriteFile(m_root / "assets" / "ball.svg", "<svg/>");
        WriteFile(m_root / ".env", "secret");
        WriteFile(m_outside.Path() / "outside.txt", "secret");
        // Two links lead out of the root, one to a file and one to a folder; the third stays
        // inside and is expected to be served.
        std::filesystem::create_symlink(m_outside.Path() / "outside.txt", m_root / "escape.json");
        std::filesystem::create_symlink(m_outside.Path(), m_root / "up");
        std::filesystem::create_symlink(m_root / "assets" / "ball.svg", m_root / "inside.svg");
        Restart({"--web-root", m_root.string()});
    }

    TempDir m_outside;
    std::filesystem::path m_root;
};

struct Served {
    const char* path;
    const char* contentType;
    std::size_t bytes;
};

TEST_F(WebRootTest, ServesTheFolderWithItsContentTypes) {
    const Served served[] = {
        {"/", "text/html; charset=utf-8", 38},
        {"/index.html?v=3", "text/html; charset=utf-8", 38},
        {"/pelotrix.wasm", "application/wasm", 3 * 1024 * 1024 + 3},
        {"/assets/ball.svg", "image/svg+xml", 6},
        {"/assets/", "", 0},  // a folder without index.html
        {"/inside.svg", "image/svg+xml", 6},
    };
    for (const Served& file : served) {
        Result result = Client().Get(file.path);
        ASSERT_TRUE(result) << file.path << ": " << result.ErrorText();
        // Zero bytes marks a path that should answer 404; its type and size are not compared.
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
        // Written by hand because libcurl by default folds "/../" out of a path before sending it.
        std::string answer =
            ExchangeRaw(m_server->Port(), ServerCertificates().ca,
                        std::string("GET ") + path + " HTTP/1.1\r\nHost: x\r\nConnection: close\r\n\r\n");
        int status = StatusOf(answer);
        EXPECT_TRUE(status == 404 || status == 400) << path << ": " << answer.substr(0, 80);
        // The hidden file and the outside one both hold this word, so one search covers either.
        EXPECT_EQ(answer.find("secret"), std::string::npos) << path;
    }
}

TEST_F(WebRootTest, OnlyGetIsServedAndFilesOverTheCapAreNot) {
    Result put = Client().Put("/index.html", "<html>", "text/html");
    ASSERT_TRUE(put);
    EXPECT_EQ(put->status, 404);
    // The 38-byte index page stays under this cap, the 3145731-byte file does not.
    Restart({"--web-root", m_root.string(), "--max-file-bytes", "1048576"});
    Result big = Client().Get("/pelotrix.wasm");
    ASSERT_TRUE(big);
    EXPECT_EQ(big->status, 404);
    EXPECT_EQ(Client().Get("/")->status, 200);
}

}  // namespace
}  // namespace RankingTest
