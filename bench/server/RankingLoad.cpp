// bench-ranking-load: N clients PUT scores to pelotrix-ranking for a while, then the stored
// totals must equal what was there before plus every accepted point.
//   bench-ranking-load --port N[,N...] --ca FILE [--connections 64] [--seconds 20] [--points 100]
//                      [--mode keep-alive|new|resumed] [--server-pids PID[,PID...]]
// keep-alive: each client keeps one connection; new: a new TLS connection per upload with a full
// handshake; resumed: a new connection per upload that resumes the client's last TLS session, as a
// phone coming back between rounds. With several ports (front ends on one database) the clients
// are spread over them in turn, and every front end must show the same totals afterwards. With
// the servers' pids, their CPU time per upload is printed.

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <fstream>
#include <sstream>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using Totals = std::map<std::string, uint64_t>;

// PutUntil picks from these with equal chance. A code that the server answers with anything but
// 200 counts as refused, and that alone makes the run fail.
const char* const CODES[] = {"DZ", "AO", "BF", "BJ", "BI", "CM", "CV", "CO", "CD", "EG", "ET", "GE",
                             "GH", "GN", "GW", "GB", "GA", "CI", "KE", "MG", "ML", "MR", "MA", "MW",
                             "NA", "NG", "SN", "ZA", "SO", "SL", "TZ", "TN", "UG", "ZW"};

enum class Mode { KeepAlive, New, Resumed };

// Filled by Parse, then shared by reference with the client threads, which only read it; that is
// why it needs no lock.
struct LoadOptions {
    std::string host = "127.0.0.1";
    std::vector<int> ports;
    std::vector<int> serverPids;
    Mode mode = Mode::KeepAlive;
    std::string ca;
    int connections = 64;
    int seconds = 20;
    int points = 100;  ///< each PUT adds 1..points

    // Splits a comma-separated list of numbers; the pids go through it too. For "8443,8444" the
    // first comma is at 4, so 8443 is taken and the search goes on at 5; the missing second comma
    // becomes the list's length, which ends the loop after 8444. A piece that is not a number
    // makes std::stoi throw, and main turns that into exit status 2.
    static std::vector<int> Ports(const std::string& list) {
        std::vector<int> ports;
        for (std::size_t start = 0; start < list.size();) {
            std::size_t comma = std::min(list.find(',', start), list.size());
            ports.push_back(std::stoi(list.substr(start, comma - start)));
            start = comma + 1;
        }
        return ports;
    }

    static Mode ParseMode(const std::string& name) {
        if (name == "keep-alive") return Mode::KeepAlive;
        if (name == "new") return Mode::New;
        if (name == "resumed") return Mode::Resumed;
        throw std::invalid_argument("--mode is keep-alive, new or resumed, not " + name);
    }

    // Reads name and value pairs, a later pair replacing an earlier one of the same name. Numbers
    // out of range are pulled in rather than rejected: --connections 0 runs one client, --seconds
    // 5000 runs 600.
    static LoadOptions Parse(int argc, char** argv) {
        LoadOptions options;
        for (int i = 1; i + 1 < argc; i += 2) {
            std::string name = argv[i], value = argv[i + 1];
            if (name == "--host") options.host = value;
            else if (name == "--port") options.ports = Ports(value);
            else if (name == "--ca") options.ca = value;
            else if (name == "--connections") options.connections = std::clamp(std::stoi(value), 1, 1024);
            else if (name == "--seconds") options.seconds = std::clamp(std::stoi(value), 1, 600);
            else if (name == "--points") options.points = std::max(1, std::stoi(value));
            else if (name == "--server-pids") options.serverPids = Ports(value);
            else if (name == "--mode") options.mode = ParseMode(value);
            else throw std::invalid_argument("unknown option " + name);
        }
        // Run relies on this: it takes ports[0] and divides by the number of ports.
        if (options.ports.empty() || options.ca.empty()) {
            throw std::invalid_argument("--port and --ca are required");
        }
        return options;
    }
};

/// What one connection did.
struct Tally {
    // Holds accepted uploads only, so its size is also their number. Each tally is written by one
    // thread and read after that thread is joined.
    std::vector<double> latenciesMs;
    Totals accepted;
    uint64_t refused = 0;
};

// Atomic because the OpenSSL callback adds to them from the client threads.
std::atomic<uint64_t> g_handshakes{0};
std::atomic<uint64_t> g_resumed{0};

// OpenSSL calls this at many points of a connection; the bit test lets through the end of a
// handshake. A resumed handshake adds to both counters, so g_resumed is a part of g_handshakes.
void CountHandshake(const SSL* ssl, int where, int) {
    if (where & SSL_CB_HANDSHAKE_DONE) {
        g_handshakes += 1;
        g_resumed += SSL_session_reused(const_cast<SSL*>(ssl)) == 1 ? 1 : 0;
    }
}

// libcurl hands over the OpenSSL context before it connects, the one chance to hook in the
// counter. This needs a libcurl built on OpenSSL; any other return value would fail the request.
CURLcode WatchHandshakes(CURL*, void* context, void*) {
    SSL_CTX_set_info_callback(static_cast<SSL_CTX*>(context), CountHandshake);
    return CURLE_OK;
}

/// One client's HTTPS connection: kept from request to request, or new for each (resuming the
/// client's last TLS session or not).
class Connection {
public:
    Connection(const LoadOptions& options, int port, Mode mode = Mode::KeepAlive)
        : m_curl(curl_easy_init()), m_base("https://" + options.host + ":" + std::to_string(port)) {
        if (mode != Mode::KeepAlive) {
            // The first option keeps a request from taking an open connection, the second closes
            // the connection after the request. The session cache belongs to the curl handle,
            // which lasts as long as the client, so a resumed handshake can use the session of the
            // upload before.
            curl_easy_setopt(m_curl, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(m_curl, CURLOPT_FORBID_REUSE, 1L);
            curl_easy_setopt(m_curl, CURLOPT_SSL_SESSIONID_CACHE, mode == Mode::Resumed ? 1L : 0L);
        }
        curl_easy_setopt(m_curl, CURLOPT_SSL_CTX_FUNCTION, WatchHandshakes);
        curl_easy_setopt(m_curl, CURLOPT_CAINFO, options.ca.c_str());
        curl_easy_setopt(m_curl, CURLOPT_TCP_NODELAY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT, 5L);
        // Also bounds how long a run outlasts its end: an upload begun just before it can hold up
        // the join in Run for ten seconds.
        curl_easy_setopt(m_curl, CURLOPT_TIMEOUT, 10L);
        // Keeps libcurl from using signals for its timeouts, which is not thread-safe with many
        // client threads.
        curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, Keep);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &m_body);
        m_headers = curl_slist_append(m_headers, "Content-Type: application/json");
        // A header with no value removes libcurl's own, so an upload does not wait for a "100
        // Continue" before its body is sent.
        m_headers = curl_slist_append(m_headers, "Expect:");
    }
    ~Connection() {
        curl_slist_free_all(m_headers);
        curl_easy_cleanup(m_curl);
    }
    // A copy would free the handle and the header list twice, and curl would go on writing to the
    // first object's m_body.
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    /// The status, or 0 when the request failed; the body is in Body().
    long Get(const std::string& path) {
        // Options stay on the handle between requests, so the method name a Put left behind has to
        // be cleared as well.
        curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
        return Perform(path);
    }
    long Put(const std::string& path, const std::string& body) {
        curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, m_headers);
        // libcurl does not copy this text: body has to live until Perform returns, as it does
        // here. The option alone would send a POST; the custom request above changes the word to
        // PUT.
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.c_str());
        curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(body.size()));
        return Perform(path);
    }
    const std::string& Body() const { return m_body; }

private:
    // May run several times for one answer, hence the append. Returning fewer bytes than were
    // handed in would make libcurl abort the transfer.
    static size_t Keep(char* data, size_t size, size_t count, void* out) {
        static_cast<std::string*>(out)->append(data, size * count);
        return size * count;
    }
    long Perform(const std::string& path) {
        m_body.clear();
        curl_easy_setopt(m_curl, CURLOPT_URL, (m_base + path).c_str());
        // Failures here are those of the connection, TLS or a timeout. An HTTP error such as 500
        // is still a completed request and comes back as its status.
        if (curl_easy_perform(m_curl) != CURLE_OK) {
            return 0;
        }
        long status = 0;
        curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    CURL* m_curl;
    std::string m_base;
    std::string m_body;
    curl_slist* m_headers = nullptr;
};

// Opens a connection of its own, whose handshake is counted like any other. A status other than
// 200, unreadable JSON or a missing field throws, which ends the program with status 2.
Totals FetchTotals(const LoadOptions& options, int port) {
    Connection connection(options, port);
    if (connection.Get("/country/all") != 200) {
        throw std::runtime_error("GET /country/all failed");
    }
    Totals totals;
    for (const nlohmann::json& record : nlohmann::json::parse(connection.Body())) {
        totals[record.at("code").get<std::string>()] = record.at("points").get<uint64_t>();
    }
    return totals;
}

// Body of one client thread. The fixed seed repeats the same picks from run to run, though how
// many are sent depends on the server's speed. The clock is checked between uploads, so the last
// one may finish after the end.
void PutUntil(const LoadOptions& options, int port, Clock::time_point end, unsigned seed, Tally& tally) {
    Connection connection(options, port, options.mode);
    std::mt19937 random(seed);
    std::uniform_int_distribution<std::size_t> pickCode(0, std::size(CODES) - 1);
    std::uniform_int_distribution<int> pickPoints(1, options.points);
    while (Clock::now() < end) {
        std::string code = CODES[pickCode(random)];
        int points = pickPoints(random);
        std::string body = nlohmann::json{{"code", code}, {"points", points}}.dump();
        std::string path = "/score/save/" + code + "/" + std::to_string(points);
        // Perform connects when it has to, so in the new and resumed modes the latency includes
        // the TCP and TLS handshakes.
        auto start = Clock::now();
        if (connection.Put(path, body) == 200) {
            tally.latenciesMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
            tally.accepted[code] += static_cast<uint64_t>(points);
        } else {
            ++tally.refused;
        }
    }
}

// Expects ascending values. The index is rounded down: with 4 samples, 0.50 gives index 2, the
// third value. The cap keeps a fraction of 1 inside the vector.
double Percentile(std::vector<double>& sorted, double fraction) {
    if (sorted.empty()) {
        return 0.0;
    }
    return sorted[std::min(sorted.size() - 1, static_cast<std::size_t>(fraction * static_cast<double>(sorted.size())))];
}

// Answers the number of countries whose stored total is not before + accepted.
int CheckTotals(const Totals& before, const Totals& accepted, const Totals& after) {
    int wrong = 0;
    for (const auto& [code, total] : after) {
        // Answers stop at the largest 32-bit value.
        uint64_t expected = std::min<uint64_t>(
            (before.count(code) ? before.at(code) : 0) + (accepted.count(code) ? accepted.at(code) : 0), UINT32_MAX);
        // The sum is made in 64 bits and then capped: 4294967290 before plus 10 accepted is
        // expected as 4294967295. A country not there before counts from 0. Points from any other
        // writer during the run show up as a mismatch.
        if (total != expected) {
            std::printf("mismatch for %s: stored %llu, expected %llu\n", code.c_str(),
                        static_cast<unsigned long long>(total), static_cast<unsigned long long>(expected));
            ++wrong;
        }
    }
    return wrong;
}

// User and system time of the processes so far, in seconds.
double CpuSeconds(const std::vector<int>& pids) {
    double seconds = 0;
    for (int pid : pids) {
        std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
        std::string line;
        std::getline(stat, line);
        // The program name stands in parentheses and may itself hold spaces or a closing one, so
        // the split starts after the last ")" and its space. The first word read is then field 3,
        // the process state.
        std::istringstream fields(line.substr(line.rfind(')') + 2));
        std::string field;
        unsigned long long user = 0, system = 0;
        for (int i = 3; i <= 15 && fields >> field; ++i) {
            if (i == 14) user = std::stoull(field);
            if (i == 15) system = std::stoull(field);
        }
        // Fields 14 and 15 count clock ticks: at 100 ticks a second, 250 of them are 2.5 s.
        seconds += static_cast<double>(user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
    }
    return seconds;
}

int Run(const LoadOptions& options) {
    Totals before = FetchTotals(options, options.ports[0]);
    double cpuBefore = CpuSeconds(options.serverPids);
    // Taken after FetchTotals, so that its handshake is left out of the printed counts.
    uint64_t handshakesBefore = g_handshakes, resumedBefore = g_resumed;
    // Sized once and not grown afterwards, because the threads hold references to its elements.
    std::vector<Tally> tallies(static_cast<std::size_t>(options.connections));
    std::vector<std::thread> threads;
    auto start = Clock::now();
    auto end = start + std::chrono::seconds(options.seconds);
    for (std::size_t i = 0; i < tallies.size(); ++i) {
        // With two ports and five clients, clients 0, 2 and 4 use the first and 1 and 3 the
        // second.
        int port = options.ports[i % options.ports.size()];
        threads.emplace_back(PutUntil, std::cref(options), port, end, static_cast<unsigned>(i + 1),
                             std::ref(tallies[i]));
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // Measured after the joins, so the rate also covers the time of uploads that ran past the end.
    double elapsed = std::chrono::duration<double>(Clock::now() - start).count();
    double cpu = CpuSeconds(options.serverPids) - cpuBefore;

    std::vector<double> latencies;
    Totals accepted;
    uint64_t refused = 0;
    for (const Tally& tally : tallies) {
        latencies.insert(latencies.end(), tally.latenciesMs.begin(), tally.latenciesMs.end());
        for (const auto& [code, points] : tally.accepted) {
            accepted[code] += points;
        }
        refused += tally.refused;
    }
    std::sort(latencies.begin(), latencies.end());
    std::printf("pelotrix-ranking PUTs per second: %.0f (%zu connections, %.1f s)\n",
                static_cast<double>(latencies.size()) / elapsed, tallies.size(), elapsed);
    std::printf("pelotrix-ranking PUT latency p50: %.2f ms\n", Percentile(latencies, 0.50));
    std::printf("pelotrix-ranking PUT latency p99: %.2f ms\n", Percentile(latencies, 0.99));
    std::printf("pelotrix-ranking failed PUTs: %llu\n", static_cast<unsigned long long>(refused));
    std::printf("pelotrix-ranking TLS handshakes: %llu, of them resumed: %llu\n",
                static_cast<unsigned long long>(g_handshakes - handshakesBefore),
                static_cast<unsigned long long>(g_resumed - resumedBefore));
    // The CPU time covers all the servers did meanwhile, refused uploads included, but is divided
    // by the accepted ones.
    if (!options.serverPids.empty() && !latencies.empty()) {
        std::printf("pelotrix-ranking server CPU per PUT: %.0f us\n",
                    1e6 * cpu / static_cast<double>(latencies.size()));
    }

    // Front ends may show standings up to a second old.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    int wrong = 0;
    for (int port : options.ports) {
        // Each front end is held against the same starting totals, those read from the first port.
        // A country that is wrong on two ports counts twice.
        wrong += CheckTotals(before, accepted, FetchTotals(options, port));
    }
    std::printf("pelotrix-ranking stored totals: %s\n", wrong == 0 ? "match the accepted points" : "MISMATCH");
    // One refused upload fails the run even when the totals match.
    return wrong == 0 && refused == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    // Has to run before the client threads start, as libcurl's global setup is not thread-safe
    // everywhere.
    curl_global_init(CURL_GLOBAL_DEFAULT);
    try {
        return Run(LoadOptions::Parse(argc, argv));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "bench-ranking-load: %s\n", error.what());
        // Tells a run that could not be carried out, by bad options or a failed fetch, from one
        // whose result was wrong, which gives 1.
        return 2;
    }
}
