/*
 * Runs a private PostgreSQL cluster by composing shell command lines for initdb and pg_ctl.
 * Construction creates the cluster and starts it; these commands go through one runner that
 * prefixes the installation's program folder and, under root, switches to the postgres account.
 * m_running tells the destructor whether there is still a server to stop. Pausing goes round
 * pg_ctl and signals the processes directly.
 */
#include "PostgresServer.h"

#include <pwd.h>
#include <unistd.h>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace RankingTest {
namespace {

// The newest installed PostgreSQL's programs, or empty.
std::filesystem::path BinaryDir() {
    std::filesystem::path newest;
    // With an error code, a missing folder gives an empty loop instead of an exception, and
    // Unavailable() reads the empty path as "not installed".
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/usr/lib/postgresql", error)) {
        if (std::filesystem::exists(entry.path() / "bin" / "initdb")) {
            newest = std::max(newest, entry.path() / "bin");
        }
    }
    return newest;
}

// PostgreSQL refuses to run as root: the account to run it as, or none needed.
std::optional<passwd*> RunAs() {
    // Three answers: nothing when not root, a null pointer when root finds no such account,
    // otherwise the account. Callers must test both levels.
    if (getuid() != 0) {
        return std::nullopt;
    }
    return getpwnam("postgres");
}

}  // namespace

std::optional<std::string> PostgresServer::Unavailable() {
    if (BinaryDir().empty()) {
        return "PostgreSQL is not installed (scripts/setup installs it)";
    }
    std::optional<passwd*> account = RunAs();
    if (account && !*account) {
        return "running as root and there is no 'postgres' user to run PostgreSQL as";
    }
    return std::nullopt;
}

PostgresServer::PostgresServer() {
    std::optional<passwd*> account = RunAs();
    if (account && *account) {
        // initdb runs as postgres under root and creates the data folder in here, so ownership has
        // to change before it runs.
        std::filesystem::permissions(m_dir.Path(), std::filesystem::perms::owner_all);
        if (chown(m_dir.Path().c_str(), (*account)->pw_uid, (*account)->pw_gid) != 0) {
            throw std::runtime_error("cannot give " + m_dir.Path().string() + " to postgres");
        }
    }
    // The user created here is the one Url() names; trust authentication lets it connect without a
    // password.
    Run("initdb -D '" + (m_dir.Path() / "data").string() + "' -A trust -U pelotrix -E UTF8 --no-sync >'" +
        (m_dir.Path() / "initdb.log").string() + "' 2>&1");
    Start();
}

PostgresServer::~PostgresServer() {
    if (m_running) {
        try {
            // Immediate mode skips the clean shutdown, which a cluster about to be discarded does
            // not need. An exception must not leave a destructor, hence the catch.
            Run("pg_ctl -D '" + (m_dir.Path() / "data").string() + "' -m immediate -w stop >/dev/null 2>&1");
        } catch (const std::exception&) {
            // the folder goes anyway; a stray server dies with its files
        }
    }
}

void PostgresServer::Start() {
    // The empty listen_addresses turns TCP off, leaving the socket in the folder given by -k.
    std::string options = "-k " + m_dir.Path().string() + " -c listen_addresses='' -c fsync=on";
    Run("pg_ctl -D '" + (m_dir.Path() / "data").string() + "' -l '" + (m_dir.Path() / "server.log").string() +
        "' -o \"" + options + "\" -w -t 30 start >/dev/null");
    // Reached only when pg_ctl -w saw the server come up within 30 seconds, since Run() throws
    // otherwise.
    m_running = true;
}

void PostgresServer::Stop() {
    Run("pg_ctl -D '" + (m_dir.Path() / "data").string() + "' -m fast -w -t 30 stop >/dev/null");
    // If the stop fails, the flag stays true and the destructor tries again in immediate mode.
    m_running = false;
}

std::string PostgresServer::Url() const {
    return "postgresql:///postgres?host=" + m_dir.Path().string() + "&user=pelotrix";
}

void PostgresServer::Pause() { SignalAll(SIGSTOP); }

void PostgresServer::Resume() { SignalAll(SIGCONT); }

// The postmaster (first line of postmaster.pid) and its children, found by their parent in /proc.
void PostgresServer::SignalAll(int signal) const {
    std::ifstream pidFile(m_dir.Path() / "data" / "postmaster.pid");
    pid_t postmaster = 0;
    if (!(pidFile >> postmaster) || postmaster <= 0) {
        throw std::runtime_error("PostgreSQL: no postmaster.pid");
    }
    std::vector<pid_t> processes{postmaster};
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string line;
        if (!std::getline(stat, line) || line.rfind(')') == std::string::npos) {
            continue;
        }
        // The program name stands in parentheses and may itself hold spaces or parentheses, so
        // parsing starts after the last one: "812 (postgres: x) S 790 ..." leaves "S 790 ...",
        // state S and parent 790.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        char state = 0;
        pid_t parent = 0;
        if (fields >> state >> parent && parent == postmaster) {
            processes.push_back(std::stoi(entry.path().filename().string()));
        }
    }
    for (pid_t process : processes) {
        kill(process, signal);
    }
}

void PostgresServer::Run(const std::string& command) const {
    // Joining an empty name adds the trailing slash, so "initdb -D" becomes ".../bin/initdb -D".
    std::string full = (BinaryDir() / "").string() + command;
    std::optional<passwd*> account = RunAs();
    if (account && *account) {
        full = "runuser -u postgres -- " + full;  // the redirections stay with the calling shell
    }
    if (std::system(full.c_str()) != 0) {
        std::ifstream log(m_dir.Path() / "server.log");
        std::ostringstream text;
        text << log.rdbuf();
        throw std::runtime_error("PostgreSQL: '" + command + "' failed\n" + text.str());
    }
}

}  // namespace RankingTest
