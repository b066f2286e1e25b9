// Start-up refuses what it cannot run with, saying why, and never harms stored totals.

#include "RankingServerTest.h"

#include <sqlite3.h>
#include <fstream>

namespace RankingTest {
namespace {

// One refused start: its arguments, with placeholders still in them, the exit code, and a piece of
// text the output must contain.
struct BadStart {
    const char* name;
    std::vector<std::string> args;
    int exitCode;
    const char* message;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadStart. Without it a failing row would be shown as raw bytes.
void PrintTo(const BadStart& row, std::ostream* out) { *out << row.name; }

// "@cert", "@key" and "@other-key" stand for the test certificates, made only when a test runs.
std::vector<std::string> Resolved(std::vector<std::string> args) {
    // Works on a copy, so the table of rows keeps its placeholders. An argument is replaced only
    // when it equals a placeholder as a whole; others pass through unchanged.
    for (std::string& arg : args) {
        if (arg == "@cert") {
            arg = ServerCertificates().cert.string();
        } else if (arg == "@key") {
            arg = ServerCertificates().key.string();
        } else if (arg == "@other-key") {
            arg = OtherCertificates().key.string();
        }
    }
    return args;
}

std::vector<std::string> WithCertificates(std::vector<std::string> args) {
    // Put in front, so that a row's own options come after these. In the PortOutOfRange row the
    // server is given "--port 0" first and "--port 70000" later, and has to complain about the
    // latter. Port 0 leaves the choice of a free port to the system.
    args.insert(args.begin(), {"--cert", "@cert", "--key", "@key", "--port", "0"});
    return args;
}

class BadStartTest : public ::testing::TestWithParam<BadStart> {};

TEST_P(BadStartTest, ExitsWithAReason) {
    TempDir dir;
    std::vector<std::string> args = Resolved(GetParam().args);
    // The folder is named but not created here, so finding it afterwards means that the server
    // made it.
    args.insert(args.begin(), {"--data-dir", (dir.Path() / "data").string()});
    std::string output;
    EXPECT_EQ(ServerProcess::RunToExit(args, output), GetParam().exitCode) << output;
    EXPECT_NE(output.find(GetParam().message), std::string::npos) << output;
    EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
    // Rows with exit code 1, such as the unreachable PostgreSQL, have valid settings and fail
    // later, so neither the folder nor the hint about --help is checked for them.
    if (GetParam().exitCode == 2) {
        // A setting the server cannot run with is found before the data folder or database is made.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << output;
        EXPECT_NE(output.find("Try 'pelotrix-ranking --help'."), std::string::npos) << output;
    }
}

// --check-config answers as a start would, and never serves or makes a file.
TEST(CheckConfigTest, AnswersWithoutServingOrMakingFiles) {
    struct Case {
        std::vector<std::string> args;
        int exitCode;
        const char* message;
    };
    // One usable setup and two refused ones: a key of another certificate, and a web root that
    // does not exist.
    for (const Case& c : {Case{{"--cert", "@cert", "--key", "@key"}, 0, "usable"},
                          Case{{"--cert", "@cert", "--key", "@other-key"}, 2, "with the key"},
                          Case{{"--cert", "@cert", "--key", "@key", "--web-root", "/nonexistent"}, 2, "--web-root"}}) {
        TempDir dir;
        std::vector<std::string> args = Resolved(c.args);
        args.insert(args.begin(), {"--check-config", "--data-dir", (dir.Path() / "data").string()});
        std::string output;
        EXPECT_EQ(ServerProcess::RunToExit(args, output), c.exitCode) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        EXPECT_EQ(output.find("listening on"), std::string::npos) << output;
        // Holds for the usable case too: exit code 0 must not leave a data folder behind.
        EXPECT_FALSE(std::filesystem::exists(dir.Path() / "data")) << output;
    }
}

// Several values sit just past a limit: 4294967296 is 2^32, one more than 32 bits hold; /33 is one
// more than an IPv4 prefix allows; a burst of 999 is one less than the maximum of 1000. Port 70000
// is above 65535. /dev/null is no directory, so no store can be made below it. Each name becomes
// part of a test name, so it must be unique and hold letters, digits or underscores alone.
INSTANTIATE_TEST_SUITE_P(
    Options, BadStartTest,
    ::testing::Values(
        BadStart{"NoCertificate", {"--port", "0"}, 2, "--cert and --key are required"},
        BadStart{"MissingCertificateFile",
                 {"--cert", "/nonexistent.pem", "--key", "@key", "--port", "0"},
                 2,
                 "cannot load the certificate /nonexistent.pem: No such file"},
        BadStart{"MissingKeyFile",
                 {"--cert", "@cert", "--key", "/nonexistent.key", "--port", "0"},
                 2,
                 "cannot load the key /nonexistent.key: No such file"},
        BadStart{
            "KeyOfAnotherCertificate", {"--cert", "@cert", "--key", "@other-key", "--port", "0"}, 2, "with the key"},
        BadStart{"StoreFolderNotMakeable", WithCertificates({"--store", "sqlite:/dev/null/r.sqlite"}), 2,
                 "cannot make the store"},
        BadStart{"PortOutOfRange", WithCertificates({"--port", "70000"}), 2, "--port"},
        BadStart{"MaxPointsZero", WithCertificates({"--max-points", "0"}), 2, "--max-points"},
        BadStart{"MaxPointsOver32Bits", WithCertificates({"--max-points", "4294967296"}), 2, "--max-points"},
        BadStart{"MaxPointsNegative", WithCertificates({"--max-points", "-1"}), 2, "--max-points"},
        BadStart{"BurstBelowTheLargestUpload", WithCertificates({"--points-burst", "999", "--max-points", "1000"}), 2,
                 "--points-burst must be 0 or at least --max-points"},
        BadStart{"NoRefill", WithCertificates({"--points-per-second", "0"}), 2, "--points-per-second"},
        BadStart{"UnknownOption", WithCertificates({"--verbose", "1"}), 2, "unknown option"},
        BadStart{"MissingValue", WithCertificates({"--request-deadline"}), 2, "--request-deadline wants a value"},
        BadStart{"JoinedValueOutOfRange", WithCertificates({"--port=70000"}), 2, "--port wants a number"},
        BadStart{"DurationWithoutNumber", WithCertificates({"--idle-deadline", "soon"}), 2, "--idle-deadline"},
        BadStart{"DurationZero", WithCertificates({"--request-deadline", "0ms"}), 2, "--request-deadline"},
        BadStart{"UnknownStore", WithCertificates({"--store", "mysql://x"}), 2, "--store wants"},
        BadStart{"UnreachablePostgres", WithCertificates({"--store", "postgresql:///x?host=/nonexistent"}), 1,
                 "PostgreSQL: cannot connect"},
        BadStart{"ProxyNotABlock", WithCertificates({"--trust-proxy", "10.0.0.0/33"}), 2, "--trust-proxy"},
        BadStart{"WebRootMissing", WithCertificates({"--web-root", "/nonexistent"}), 2, "--web-root"},
        BadStart{"ConfigMissing", WithCertificates({"--config", "/nonexistent.conf"}), 2, "cannot read the config"}),
    [](const auto& test) { return std::string(test.param.name); });

// Binary mode matters here, as a test compares the file byte for byte.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the statements and answers the first column of the last row they gave, as text.
std::string Sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    std::string value;
    // Opening creates the database if the file is missing, which is how a test below makes its
    // starting data.
    EXPECT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // SQLite calls this once per row and each call overwrites the value, so the last row stays. A
    // NULL column becomes an empty string, as does a result without rows. The lambda captures
    // nothing, since it has to convert to a plain function pointer; the string comes in through
    // the first argument.
    auto keep = [](void* out, int, char** columns, char**) {
        *static_cast<std::string*>(out) = columns[0] ? columns[0] : "";
        // Any other value would make sqlite3_exec stop with an error.
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(db, statements, keep, &value, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    return value;
}

TEST(StoredDataTest, AFileThatIsNoDatabaseIsReportedAndLeftAlone) {
    TempDir dir;
    std::filesystem::path file = dir.Path() / "ranking.sqlite";
    // The content lacks the header an SQLite file starts with, so it cannot be opened as a
    // database.
    std::ofstream(file, std::ios::binary) << std::string(8192, '\x5a');
    std::string output;
    // Exit code 1 and not 2: the settings are fine, it is the stored data that cannot be used.
    EXPECT_EQ(ServerProcess::RunToExit(Resolved(WithCertificates({"--data-dir", dir.Path().string()})), output), 1);
    EXPECT_NE(output.find("ranking.sqlite"), std::string::npos) << output;
    // The same 8192 bytes must still be there: the server may not replace the file with a fresh
    // database.
    EXPECT_EQ(ReadAll(file), std::string(8192, '\x5a'));
}

TEST(StoredDataTest, ATotalThatIsNoNumberIsReportedAndKept) {
    TempDir dir;
    std::filesystem::path file = dir.Path() / "ranking.sqlite";
    // SQLite keeps text in an INTEGER column when it does not convert to a number, so 'lots' is
    // stored as it stands.
    Sql(file,
        "CREATE TABLE totals(code TEXT PRIMARY KEY, points INTEGER NOT NULL DEFAULT 0) WITHOUT ROWID;"
        "INSERT INTO totals VALUES ('DZ', 'lots'), ('AO', 12);");
    std::string output;
    EXPECT_EQ(ServerProcess::RunToExit(Resolved(WithCertificates({"--data-dir", dir.Path().string()})), output), 1);
    EXPECT_NE(output.find("the total of DZ"), std::string::npos) << output;
    // Reads both rows back: the bad total must not be reset to 0, and the good one beside it must
    // survive as well.
    EXPECT_EQ(Sql(file, "SELECT points FROM totals WHERE code = 'DZ'"), "lots");
    EXPECT_EQ(Sql(file, "SELECT points FROM totals WHERE code = 'AO'"), "12");
}

}  // namespace
}  // namespace RankingTest
