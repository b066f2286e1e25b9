#pragma once

#include "TestServer.h"

#include <optional>
#include <string>

namespace RankingTest {

/// A PostgreSQL server of its own for one test: initdb into a temporary folder, listening only on
/// a Unix socket there. Under root it runs as the unprivileged "postgres" user, as PostgreSQL requires.
class PostgresServer {
public:
    /// Why no server can be made on this machine, or none when one can.
    static std::optional<std::string> Unavailable();

    /// Makes the cluster and starts it; throws with the server's log when it fails.
    PostgresServer();
    ~PostgresServer();
    PostgresServer(const PostgresServer&) = delete;
    PostgresServer& operator=(const PostgresServer&) = delete;

    void Start();
    /// A fast shutdown: clients are disconnected, what was committed stays.
    void Stop();
    /// A libpq URL of the cluster's "postgres" database.
    std::string Url() const;
    /// The Unix socket it listens on.
    std::filesystem::path Socket() const { return m_dir.Path() / ".s.PGSQL.5432"; }
    /// SIGSTOP or SIGCONT to all its processes: a database that hangs, then wakes.
    void Pause();
    void Resume();

private:
    void Run(const std::string& command) const;
    void SignalAll(int signal) const;

    TempDir m_dir;
    bool m_running = false;
};

}  // namespace RankingTest
