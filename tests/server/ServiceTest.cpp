// What an operator relies on: version, config file, systemd unit and readiness, log lines.

#include "RankingServerTest.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <regex>

namespace RankingTest {
namespace {

// A file that cannot be opened reads as an empty string, since the stream iterator then equals the
// end iterator at once.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(ServiceTest, VersionIsTheProjects) {
    std::string output;
    EXPECT_EQ(ServerProcess::RunToExit({"--version"}, output), 0);
    EXPECT_EQ(output, "pelotrix-ranking " PELOTRIX_VERSION "\n");
}

TEST(ServiceTest, TheInstalledConfigFileReadsAndEveryOptionInItIsKnown) {
    // Its commented-out settings too: uncommented, each must be an option the server knows.
    TempDir dir;
    std::string text = ReadAll(PELOTRIX_RANKING_CONF);
    // Turns "# name = value" into "name = value" and leaves prose comments alone, as they lack the
    // lower-case name followed by " = ". The multiline flag lets ^ match at each line, not just at
    // the start of the text.
    text = std::regex_replace(text, std::regex("^# ([a-z-]+ = )", std::regex::multiline), "$1");
    // Runs after the uncommenting, so these settings go in both forms. The store is written anew
    // below inside the temporary folder, and the certificate and key come from the command line.
    text = std::regex_replace(text, std::regex("^(store|web-root|cert|key|data-dir) = .*$", std::regex::multiline), "");
    std::ofstream(dir.Path() / "ranking.conf")
        << text << "store = sqlite:" << (dir.Path() / "r.sqlite").string() << "\n";
    std::string output;
    // Exit code 2 alone would prove little, because an unknown option ends with it too. The
    // complaint about the certificate is what shows that start-up got past every line of the file.
    EXPECT_EQ(ServerProcess::RunToExit({"--config", (dir.Path() / "ranking.conf").string(), "--cert", "/nonexistent",
                                        "--key", "/nonexistent"},
                                       output),
              2)
        << output;
    EXPECT_NE(output.find("cannot load the certificate /nonexistent"), std::string::npos) << output;
}

class ConfigFileTest : public RankingServerTest {
protected:
    void SetUp() override {
        // The four lines cover a whole-line comment, an inline comment, a blank line and a setting
        // without spaces around "=".
        std::ofstream(Config()) << "# the round maximum\nmax-points = 7  # inline comment\n\nmax-body-bytes=64\n";
    }
    std::filesystem::path Config() const { return m_dir.Path() / "ranking.conf"; }
};

TEST_F(ConfigFileTest, SettingsApplyAndTheCommandLineWins) {
    Restart({"--config", Config().string(), "--max-points", "9"});  // the fixture's own --max-points comes first
    EXPECT_EQ(PutScore(Client(), "DZ", 9)->status, 200);
    EXPECT_EQ(PutScore(Client(), "DZ", 10)->status, 400);
    // The body is 73 bytes: 31 before the padding, 40 of padding and 2 to close it. That is over
    // the file's 64, while the same body without padding would be 33.
    std::string padded = R"({"code":"DZ","points":1,"pad":")" + std::string(40, 'x') + "\"}";
    EXPECT_EQ(Client().Put("/score/save/DZ/1", padded, "application/json")->status, 413) << "the file's limit";
}

TEST(ConfigFileErrorTest, ABadLineIsNamedAndTheServerDoesNotStart) {
    TempDir dir;
    std::ofstream(dir.Path() / "ranking.conf") << "port = 8443\nmax-points = lots\n";
    std::string output;
    EXPECT_EQ(ServerProcess::RunToExit({"--config", (dir.Path() / "ranking.conf").string()}, output), 2);
    // The first line is valid, so ":2:" shows that lines are counted from 1 and that the faulty
    // one is named. The message writes the option with its dashes, though the file has none.
    EXPECT_NE(output.find("ranking.conf:2: --max-points wants a number"), std::string::npos) << output;
}

TEST(ServiceTest, TheSystemdUnitVerifies) {
    if (std::system("command -v systemd-analyze >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "systemd-analyze is not installed";
    }
    // The unit names the installed binary; verified here against the built one.
    TempDir dir;
    std::string unit = ReadAll(PELOTRIX_RANKING_UNIT);
    // Replaces just the first word after ExecStart= and ExecStartPre=, so the arguments of both
    // commands stay as the unit has them. ExecReload= does not match and keeps its own program.
    unit = std::regex_replace(unit, std::regex("(ExecStart(Pre)?=)\\S+"), "$1" PELOTRIX_RANKING_BIN);
    // These are looked up as text because a unit without them could still verify.
    for (const char* setting : {"Type=notify", "NoNewPrivileges=yes", "ProtectSystem=strict", "Restart=on-failure",
                                "StateDirectory=pelotrix-ranking", "User=pelotrix-ranking", "--check-config",
                                "ExecReload=/bin/kill -HUP $MAINPID"}) {
        EXPECT_NE(unit.find(setting), std::string::npos) << setting;
    }
    std::ofstream(dir.Path() / "pelotrix-ranking.service") << unit;
    // The unit's Documentation= names the man page, which verify looks up.
    std::filesystem::create_directories(dir.Path() / "man" / "man8");
    std::filesystem::copy_file(PELOTRIX_RANKING_MAN_PAGE, dir.Path() / "man" / "man8" / "pelotrix-ranking.8");
    std::string command = "MANPATH='" + (dir.Path() / "man").string() + "' systemd-analyze verify '" +
                          (dir.Path() / "pelotrix-ranking.service").string() + "' >'" +
                          (dir.Path() / "verify.log").string() + "' 2>&1";
    // Both checks are needed: verify can print a warning and still exit with 0, so the log has to
    // be empty as well.
    EXPECT_EQ(std::system(command.c_str()), 0) << ReadAll(dir.Path() / "verify.log");
    EXPECT_EQ(ReadAll(dir.Path() / "verify.log"), "");
}

TEST(ServiceTest, TellsSystemdWhenItIsReadyAndWhileItReloads) {
    TempDir dir;
    std::filesystem::path socketPath = dir.Path() / "notify";
    // A datagram socket keeps message borders, so one recv gives one notification. It is bound
    // before the server starts, or the first message would have nowhere to go.
    int listener = socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    // Set just around the start: the child inherits the variable, and servers started later by
    // this test process do not.
    setenv("NOTIFY_SOCKET", socketPath.c_str(), 1);
    auto server = std::make_unique<ServerProcess>(dir.Path() / "data");
    unsetenv("NOTIFY_SOCKET");

    // Answers the next notification, or an empty string after five seconds, so a missing message
    // fails the comparison instead of hanging the test. The buffer is zeroed and one byte is held
    // back, which keeps the text terminated.
    auto next = [listener] {
        pollfd ready{listener, POLLIN, 0};
        char message[64] = {};
        if (poll(&ready, 1, 5000) == 1) {
            recv(listener, message, sizeof message - 1, 0);
        }
        return std::string(message);
    };
    EXPECT_EQ(next(), "READY=1");
    // Sent after READY=1 has arrived. Until a process installs a handler, SIGHUP ends it by
    // default.
    kill(server->Pid(), SIGHUP);
    EXPECT_EQ(next(), "RELOADING=1");
    EXPECT_EQ(next(), "READY=1");
    close(listener);
}

// Under systemd the journal stamps the time and reads "<N>" as the priority; it says so with
// JOURNAL_STREAM, the device and inode of the server's stderr. A variable that names another
// stream (inherited by a server started from a service's shell) changes nothing.
TEST(ServiceTest, LogLinesToTheJournalCarryPrioritiesAndNoTime) {
    // The flag decides whether JOURNAL_STREAM names the log file. The first pattern must fit each
    // line, the second at least one.
    struct Case {
        bool stderrIsTheStream;
        const char* everyLine;
        const char* requestLine;
    };
    for (const Case& c :
         {Case{true, "<[3-6]>.+", "<6>GET /healthz 200 \\d+\\.\\d ms"},
          Case{false, "\\d{4}-\\d\\d-\\d\\dT\\S+Z (INFO|WARN|ERROR) .+", "\\S+Z INFO GET /healthz 200 .+"}}) {
        TempDir dir;
        std::filesystem::path log = dir.Path() / "server.log";
        // The file has to exist before the server starts, because its device and inode go into the
        // variable.
        std::ofstream{log};
        struct stat status {};
        ASSERT_EQ(stat(log.c_str(), &status), 0);
        // Subtle arithmetic: the negated flag adds 1 to the inode when the variable should name
        // another stream. With device 8 and inode 1234 the cases give "8:1234" and "8:1235".
        std::string stream = std::to_string(status.st_dev) + ":" + std::to_string(status.st_ino + !c.stderrIsTheStream);
        setenv("JOURNAL_STREAM", stream.c_str(), 1);
        auto server = std::make_unique<ServerProcess>(dir.Path());
        unsetenv("JOURNAL_STREAM");
        ASSERT_TRUE(server->Client()->Get("/healthz"));
        server.reset();
        std::istringstream lines(ReadAll(log));
        bool request = false;
        for (std::string line; std::getline(lines, line);) {
            EXPECT_TRUE(std::regex_match(line, std::regex(c.everyLine))) << line;
            // The general journal pattern would let a time pass after the priority. This one does
            // not, as GET must follow "<6>" directly.
            request = request || std::regex_match(line, std::regex(c.requestLine));
        }
        EXPECT_TRUE(request) << ReadAll(log);
    }
}

TEST(ServiceTest, LogLinesCarryTimeAndLevelAndOneLinePerRequest) {
    TempDir dir;
    ServerProcess server(dir.Path());
    ASSERT_TRUE(server.Client()->Get("/healthz"));
    ASSERT_TRUE(server.Client()->Put("/score/save/DZ/5", R"({"code":"DZ","points":5})", "application/json"));
    std::string log = server.Log();
    std::regex stamp("^\\d{4}-\\d\\d-\\d\\dT\\d\\d:\\d\\d:\\d\\d\\.\\d{3}Z (INFO|WARN|ERROR) .+$");
    std::istringstream lines(log);
    std::string line;
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, stamp)) << line;
    }
    // The newline in the pattern pins the end of the line, so nothing may follow the duration.
    EXPECT_TRUE(std::regex_search(log, std::regex("Z INFO GET /healthz 200 \\d+\\.\\d ms\n"))) << log;
    EXPECT_TRUE(std::regex_search(log, std::regex("Z INFO PUT /score/save/DZ/5 200 \\d+\\.\\d ms\n"))) << log;
    // The path holds the points as "/5", so this text could come from the JSON body alone.
    EXPECT_EQ(log.find("points\":5"), std::string::npos) << "a body was logged";
}

}  // namespace
}  // namespace RankingTest
