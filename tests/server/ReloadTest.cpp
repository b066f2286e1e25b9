// SIGHUP reads the config file, the certificate and the key again; what cannot be used is logged
// and the running settings stay.

#include "RankingServerTest.h"
#include "RawTls.h"

#include <csignal>
#include <fstream>
#include <thread>

namespace RankingTest {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// Reload() recognises the outcome by these two fragments, so they must match the server's log
// wording exactly.
constexpr const char* RELOADED = "reloaded the config file, the certificate and the key";
constexpr const char* REFUSED = "reload refused, the running settings stay";

// More header fields than the server takes after a reload to a limit of 20.
std::string ThirtyFields() {
    std::string fields;
    for (int i = 0; i < 30; ++i) {
        fields += "X-" + std::to_string(i) + ": y\r\n";
    }
    return fields;
}

std::size_t Occurrences(const std::string& text, const std::string& fragment) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too; an
    // empty fragment is not meant to be passed.
    for (std::size_t at = text.find(fragment); at != std::string::npos; at = text.find(fragment, at + 1)) {
        ++count;
    }
    return count;
}

// Runs the server on its own copies of the config, certificate and key, so a test can overwrite or
// remove them and then call Reload().
class ReloadTest : public RankingServerTest {
protected:
    // Does not call the base SetUp(); Restart() starts the server with these arguments, so the
    // three files have to be in place first.
    void SetUp() override {
        fs::copy_file(ServerCertificates().cert, Cert());
        fs::copy_file(ServerCertificates().key, Key());
        WriteConfig("max-header-fields = 100\n");
        Restart({"--config", Config().string(), "--cert", Cert().string(), "--key", Key().string()});
    }

    fs::path Config() const { return m_dir.Path() / "ranking.conf"; }
    fs::path Cert() const { return m_dir.Path() / "server.pem"; }
    fs::path Key() const { return m_dir.Path() / "server.key"; }
    // The temporary stream closes at the end of the statement, so the whole text is in the file
    // before any signal follows.
    void WriteConfig(const std::string& text) const { std::ofstream(Config()) << text; }
    static void Replace(const fs::path& file, const fs::path& with) {
        // Without this option copy_file() would fail, because SetUp() has already created the
        // target.
        fs::copy_file(with, file, fs::copy_options::overwrite_existing);
    }

    /// Sends SIGHUP and waits for the server to say how the reload went; answers its log.
    std::string Reload() {
        // The log keeps earlier reloads, so the wait is for a change in the count, not for a first
        // match. It is taken before the signal: a quick reload counted afterwards would look like
        // none.
        std::size_t before = Occurrences(m_server->Log(), RELOADED) + Occurrences(m_server->Log(), REFUSED);
        kill(m_server->Pid(), SIGHUP);
        auto deadline = Clock::now() + std::chrono::seconds(5);
        std::string log = m_server->Log();
        // When the deadline passes, the log comes back without a new line and the caller's count
        // of outcomes fails the test.
        while (Occurrences(log, RELOADED) + Occurrences(log, REFUSED) == before && Clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            log = m_server->Log();
        }
        // SIGHUP ends a process that does not handle it. EXPECT is used because ASSERT cannot
        // return from a function that has a result.
        EXPECT_TRUE(m_server->IsRunning()) << "SIGHUP ended the server:\n" << log;
        return log;
    }

    /// The status of a GET over a new connection that trusts the given authority; 0 when TLS fails.
    int GetOver(const fs::path& ca, const std::string& extraHeaders = "") {
        try {
            RawConnection connection(m_server->Port());
            connection.Handshake(ca);
            // "Connection: close" lets the read end as soon as the answer is complete. Each extra
            // header must bring its own line ending, as in ThirtyFields(), because the last one
            // here closes the header block.
            connection.Write("GET /healthz HTTP/1.1\r\nHost: x\r\nConnection: close\r\n" + extraHeaders + "\r\n");
            return StatusOf(connection.ReadUntilClosed());
        } catch (const std::runtime_error&) {
            // A failed connection or handshake lands here, so a certificate from another authority
            // shows up as 0.
            return 0;
        }
    }
};

TEST_F(ReloadTest, ANewCertificateIsServedToNewConnections) {
    Replace(Cert(), OtherCertificates().cert);
    Replace(Key(), OtherCertificates().key);
    std::string log = Reload();
    EXPECT_EQ(Occurrences(log, RELOADED), 1u) << log;
    EXPECT_EQ(GetOver(OtherCertificates().ca), 200);
    // The new certificate does not chain to the old authority, so the handshake has to fail.
    EXPECT_EQ(GetOver(ServerCertificates().ca), 0) << "the old certificate is still served";
}

TEST_F(ReloadTest, ChangedSettingsApplyAndThoseOfTheStartAreKeptWithAWarning) {
    // Shows that the request passes under the limit of 100, so the later 431 can only come from
    // the reload. It carries 32 fields: thirty plus Host and Connection.
    ASSERT_EQ(GetOver(ServerCertificates().ca, ThirtyFields()), 200);
    WriteConfig("max-header-fields = 20\nthreads = 2\n");
    std::string log = Reload();
    EXPECT_EQ(Occurrences(log, RELOADED), 1u) << log;
    EXPECT_EQ(GetOver(ServerCertificates().ca, ThirtyFields()), 431);
    EXPECT_NE(log.find("--threads changed: it takes effect when the server starts again"), std::string::npos) << log;
}

// One way to spoil a reload. Null leaves the certificate or key as it was, but a null config
// removes the file.
struct BadReload {
    const char* name;
    const char* config;  ///< the new config file, or null to remove it
    const char* cert;    ///< "garbage", "other" (another authority's), or null to keep it
    const char* key;     ///< "other", or null to keep it
    const char* reason;  ///< in the log line
};

// GoogleTest finds this by argument lookup and prints the row's name instead of its raw bytes.
void PrintTo(const BadReload& row, std::ostream* out) { *out << row.name; }

class BadReloadTest : public ReloadTest, public ::testing::WithParamInterface<BadReload> {};

TEST_P(BadReloadTest, IsLoggedAndTheRunningSettingsStay) {
    const BadReload& bad = GetParam();
    if (bad.config) {
        WriteConfig(bad.config);
    } else {
        fs::remove(Config());
    }
    if (bad.cert && std::string(bad.cert) == "garbage") {
        std::ofstream(Cert()) << "not a certificate\n";
    } else if (bad.cert) {
        Replace(Cert(), OtherCertificates().cert);
    }
    if (bad.key) {
        // Only one half of the pair is replaced in any row, so certificate and key no longer
        // match.
        Replace(Key(), OtherCertificates().key);
    }
    std::string log = Reload();
    EXPECT_EQ(Occurrences(log, REFUSED), 1u) << log;
    EXPECT_NE(log.find(bad.reason), std::string::npos) << log;
    EXPECT_EQ(GetOver(ServerCertificates().ca), 200) << "the running certificate went";
    // Rows that write a config lower the limit to 20, so 32 fields still getting through shows
    // that nothing of it was applied, even when only the certificate was at fault.
    EXPECT_EQ(GetOver(ServerCertificates().ca, ThirtyFields()), 200) << "a setting of the refused file was applied";
}

// In the rows with a bad option, a valid max-header-fields line comes first, which would reveal a
// reload that applies settings while still reading. The lambda turns row names into test names, so
// they must be unique and hold no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Files, BadReloadTest,
    ::testing::Values(
        BadReload{"ConfigFileGone", nullptr, nullptr, nullptr, "cannot read the config file"},
        BadReload{"UnknownOption", "max-header-fields = 20\nverbose = 1\n", nullptr, nullptr, "unknown option"},
        BadReload{"BadValue", "max-header-fields = 20\nidle-deadline = soon\n", nullptr, nullptr, "--idle-deadline"},
        BadReload{"NotACertificate", "max-header-fields = 20\n", "garbage", nullptr, "cannot load the certificate"},
        BadReload{"KeyOfAnotherCertificate", "max-header-fields = 20\n", nullptr, "other",
                  "cannot load the certificate"},
        BadReload{"CertificateOfAnotherKey", "max-header-fields = 20\n", "other", nullptr,
                  "cannot load the certificate"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace RankingTest
