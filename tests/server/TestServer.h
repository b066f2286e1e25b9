#pragma once

#include <sys/types.h>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>
#include "HttpsClient.h"

namespace RankingTest {

/// A fresh folder under the system's temporary folder, removed with its contents.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_path;
};

/// A CA and a server certificate for 127.0.0.1, made by scripts/ranking-cert.
struct Certificates {
    std::filesystem::path ca;
    std::filesystem::path cert;
    std::filesystem::path key;
};

/// Made once per test run. Other() is an unrelated authority, for refusal checks.
const Certificates& ServerCertificates();
const Certificates& OtherCertificates();

/// A client of 127.0.0.1:port that verifies the server against the given CA, with short time limits.
std::unique_ptr<HttpsClient> MakeClient(int port, const std::filesystem::path& ca);

/// The real pelotrix-ranking on a free loopback port; stopped (SIGTERM) when destroyed.
class ServerProcess {
public:
    /// Starts it and waits for "listening on PORT"; throws with the server's log when it does not come.
    explicit ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs = {});
    ~ServerProcess();
    ServerProcess(const ServerProcess&) = delete;
    ServerProcess& operator=(const ServerProcess&) = delete;

    int Port() const { return m_port; }
    pid_t Pid() const { return m_pid; }
    std::unique_ptr<HttpsClient> Client() const;
    /// SIGKILL, as a crash would.
    void Kill();
    /// SIGTERM, as a service manager would; answers the exit code (-1 when it did not exit by itself).
    int Terminate();
    bool IsRunning();
    /// Everything the server wrote to stderr so far.
    std::string Log() const;

    /// Runs the binary with exactly these arguments until it exits; answers its exit code.
    static int RunToExit(const std::vector<std::string>& args, std::string& output);

private:
    void WaitForPort(int fd);
    int Stop(int signal);

    std::filesystem::path m_logFile;
    pid_t m_pid = -1;
    int m_port = 0;
};

}  // namespace RankingTest
