/*
 * Runs the real server binary as a child process for the tests and hands out what they need to
 * talk to it: a temporary folder, certificates and HTTPS clients. Starting it forks and execs with
 * port 0, sends its stderr to a log file and reads the chosen port from its stdout through a pipe.
 * The child's pid is the shared state: each way of stopping goes through Stop, which signals,
 * reaps and then clears it. Certificates must exist before the first start, so the constructor
 * asks for them before it builds the arguments.
 */
#include "TestServer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace RankingTest {
namespace {

using Clock = std::chrono::steady_clock;
// Bounds the wait for the port line as well as the wait for an exit, so a hung server costs a test
// about ten seconds.
constexpr auto START_LIMIT = std::chrono::seconds(10);

// The argument list is built before the fork, so the child makes only system calls before it
// becomes the server. The pointers borrow from binary and args, which outlive the exec. The caller
// keeps its descriptors and closes them itself.
pid_t Spawn(const std::vector<std::string>& args, int stdoutFd, int stderrFd) {
    std::vector<char*> argv;
    std::string binary = PELOTRIX_RANKING_BIN;
    argv.push_back(binary.data());
    for (const std::string& arg : args) {
        argv.push_back(const_cast<char*>(arg.c_str()));
    }
    argv.push_back(nullptr);
    pid_t pid = fork();
    if (pid == 0) {
        // The copies go first because close_range then shuts the originals. A copy made by dup2
        // does not inherit close-on-exec, so stdout and stderr survive the exec.
        dup2(stdoutFd, STDOUT_FILENO);
        dup2(stderrFd, STDERR_FILENO);
        close_range(3, ~0U, 0);  // the test's own sockets must not outlive it in the server
        execv(argv[0], argv.data());
        // Reached only when the exec failed. _exit skips the exit handlers and stream buffers
        // inherited from the test process, which must not run or flush twice.
        _exit(127);
    }
    if (pid < 0) {
        throw std::runtime_error("fork failed");
    }
    return pid;
}

// Answers the exit status, or -1 when the process had to be killed after the limit.
int WaitForExit(pid_t pid, std::chrono::milliseconds limit) {
    auto deadline = Clock::now() + limit;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline) {
            kill(pid, SIGKILL);
            // SIGKILL cannot be ignored, so this blocking wait ends and leaves no zombie.
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // A death by signal also reads as -1, so a server stopped with SIGKILL never reports an exit
    // code.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Appending lets a server restarted on the same data folder add to its earlier log, and lets
// stdout and stderr share one descriptor without overwriting each other. The caller owns the
// descriptor.
int OpenLog(const std::filesystem::path& file) {
    int fd = open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::runtime_error("cannot open " + file.string());
    }
    return fd;
}

Certificates MakeCertificates(const std::filesystem::path& dir) {
    std::string command = std::string("'") + PELOTRIX_CERT_SCRIPT + "' '" + dir.string() + "' >/dev/null 2>&1";
    if (std::system(command.c_str()) != 0) {
        throw std::runtime_error("ranking-cert failed for " + dir.string());
    }
    return {dir / "ca.pem", dir / "server.pem", dir / "server.key"};
}

}  // namespace

// mkdtemp replaces the six X in place, so the pattern holds the real folder name afterwards.
TempDir::TempDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "pelotrix-ranking-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        throw std::runtime_error("mkdtemp failed");
    }
    m_path = pattern;
}

TempDir::~TempDir() {
    // The overload with an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

const Certificates& ServerCertificates() {
    // The folder is declared before the certificates because its path is their input. Both last
    // until the process exits, so the returned paths stay usable.
    static TempDir dir;
    static Certificates certificates = MakeCertificates(dir.Path());
    return certificates;
}

const Certificates& OtherCertificates() {
    static TempDir dir;
    static Certificates certificates = MakeCertificates(dir.Path());
    return certificates;
}

std::unique_ptr<HttpsClient> MakeClient(int port, const std::filesystem::path& ca) {
    return std::make_unique<HttpsClient>(port, ca);
}

ServerProcess::ServerProcess(const std::filesystem::path& dataDir, std::vector<std::string> extraArgs)
    : m_logFile(dataDir / "server.log") {
    std::signal(SIGPIPE, SIG_IGN);  // a server killed mid-request fails that request, not the test run
    std::filesystem::create_directories(dataDir);
    const Certificates& certificates = ServerCertificates();
    // Short deadlines keep the tests quick; the points budget is off unless a test turns it on.
    std::vector<std::string> args{"--port",
                                  "0",
                                  "--handshake-deadline",
                                  "1s",
                                  "--request-deadline",
                                  "1s",
                                  "--idle-deadline",
                                  "1s",
                                  "--points-burst",
                                  "0",
                                  "--data-dir",
                                  dataDir.string(),
                                  "--cert",
                                  certificates.cert.string(),
                                  "--key",
                                  certificates.key.string()};
    // A test's own arguments come after the defaults above.
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    int log = OpenLog(m_logFile);
    m_pid = Spawn(args, out[1], log);
    // With the parent's write end closed, a server that dies early ends the pipe, and WaitForPort
    // fails at once instead of at the deadline.
    close(out[1]);
    close(log);
    try {
        WaitForPort(out[0]);
    } catch (...) {
        close(out[0]);
        // A constructor that throws gets no destructor call, so the child has to be stopped here.
        Stop(SIGKILL);
        throw;
    }
    close(out[0]);
}

ServerProcess::~ServerProcess() { Stop(SIGTERM); }

std::unique_ptr<HttpsClient> ServerProcess::Client() const { return MakeClient(m_port, ServerCertificates().ca); }

void ServerProcess::Kill() { Stop(SIGKILL); }

int ServerProcess::Terminate() { return Stop(SIGTERM); }

bool ServerProcess::IsRunning() { return m_pid > 0 && waitpid(m_pid, nullptr, WNOHANG) == 0; }

std::string ServerProcess::Log() const { return ReadFile(m_logFile); }

int ServerProcess::RunToExit(const std::vector<std::string>& args, std::string& output) {
    TempDir dir;
    std::filesystem::path file = dir.Path() / "output";
    int fd = OpenLog(file);
    // Both streams go to one file rather than a pipe, so a long output cannot fill a buffer and
    // block the process while nobody reads.
    pid_t pid = Spawn(args, fd, fd);
    close(fd);
    int status = WaitForExit(pid, START_LIMIT);
    output = ReadFile(file);
    return status;
}

// Collects stdout until a newline, since the line may arrive in pieces: "listening on 40123" sets
// m_port to 40123. End of file or the deadline leaves the loop too, and the parse then decides.
void ServerProcess::WaitForPort(int fd) {
    std::string line;
    auto deadline = Clock::now() + START_LIMIT;
    while (line.find('\n') == std::string::npos && Clock::now() < deadline) {
        pollfd ready{fd, POLLIN, 0};
        // Waiting in slices of 100 ms brings the loop back to its deadline check even when the
        // server prints nothing.
        if (poll(&ready, 1, 100) <= 0) {
            continue;
        }
        char buffer[64];
        ssize_t n = read(fd, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        line.append(buffer, static_cast<std::size_t>(n));
    }
    if (std::sscanf(line.c_str(), "listening on %d", &m_port) != 1) {
        throw std::runtime_error("pelotrix-ranking did not start:\n" + Log());
    }
}

int ServerProcess::Stop(int signal) {
    if (m_pid <= 0) {
        return -1;
    }
    kill(m_pid, signal);
    int status = WaitForExit(m_pid, START_LIMIT);
    // Clearing the pid makes a second stop return -1 without a signal, so the destructor may
    // follow Kill or Terminate.
    m_pid = -1;
    return status;
}

}  // namespace RankingTest
