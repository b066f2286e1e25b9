/*
 * Carries out HTTPS requests over Boost.Asio without blocking the frame. Send parses the URL,
 * makes a Transfer and adds it to Transfers, whose Run polls the shared event loop; the handlers
 * then lead from Start through Connect, Handshake and Exchange to Read, which repeats until the
 * answer is complete. Success and failure meet in Deliver, which hands the outcome to the request
 * and clears `owner`. That pointer marks a transfer as over: a handler that finds it null returns,
 * and Run drops the transfer. TlsSessions keeps sessions between transfers for resumption.
 */
#include "platform/services/WebRequest.h"

#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <array>
#include <boost/asio/connect.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>
#include <chrono>
#include <map>
#include <optional>

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WalkSafeList.h"

namespace Engine {
namespace {

namespace net = boost::asio;
namespace ssl = boost::asio::ssl;
namespace http = boost::beast::http;
using SteadyClock = std::chrono::steady_clock;

// The parser's header limit, 65536 bytes; a longer header ends the request with a parse error in
// Read.
constexpr std::uint32_t kMostHeaderBytes = 64 * 1024;

// The host is held without IPv6 brackets, the port as text, and the path with its leading slash
// and query.
struct Target {
    std::string host, port, path;
};

/// An https:// URL taken apart; the error line when it is not one.
std::optional<Target> ParseUrl(const std::string& url, std::string& error) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos || url.compare(0, scheme, "https") != 0) {
        error = "Protocol \"" + url.substr(0, scheme == std::string::npos ? 0 : scheme) + "\" not supported";
        return std::nullopt;
    }
    const std::size_t start = scheme + 3;
    const std::size_t slash = url.find('/', start);
    const std::string authority = url.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    const std::size_t colon = authority.rfind(':');
    // A colon inside brackets belongs to an IPv6 address: in "[::1]" a "]" follows the last colon,
    // so the port is 443, while "[::1]:8443" gives 8443.
    const bool hasPort = colon != std::string::npos && authority.find(']', colon) == std::string::npos;
    Target target{authority.substr(0, hasPort ? colon : std::string::npos),
                  hasPort ? authority.substr(colon + 1) : "443", slash == std::string::npos ? "/" : url.substr(slash)};
    // The resolver and the certificate check take the bare address; Exchange puts the brackets
    // back for the Host header.
    if (target.host.size() > 2 && target.host.front() == '[' && target.host.back() == ']')
        target.host = target.host.substr(1, target.host.size() - 2);
    if (target.host.empty() || target.port.empty()) {
        error = "URL rejected: Bad hostname or port";
        return std::nullopt;
    }
    return target;
}

// True for a literal IPv4 or IPv6 address. Start uses it to choose between checking the
// certificate for an address and for a host name.
bool IsAddress(const std::string& host) {
    boost::system::error_code ec;
    net::ip::make_address(host, ec);
    return !ec;
}

long Milliseconds(SteadyClock::duration d) {
    return long(std::chrono::duration_cast<std::chrono::milliseconds>(d).count());
}

/// The last TLS session each server (host:port) gave us, so the next request resumes it instead
/// of a full handshake. Main thread only, as every transfer.
class TlsSessions {
public:
    static TlsSessions& Instance() {
        static TlsSessions sessions;
        return sessions;
    }
    /// Makes the connection offer the server's last session and keep the one it gets.
    void Use(SSL_CTX* context, SSL* connection, std::string* server) {
        // Client mode makes OpenSSL call Keep for new sessions. Its internal store is off because
        // the context belongs to one transfer and goes with it; m_sessions stays.
        SSL_CTX_set_session_cache_mode(context, SSL_SESS_CACHE_CLIENT | SSL_SESS_CACHE_NO_INTERNAL_STORE);
        SSL_CTX_sess_set_new_cb(context, Keep);
        // OpenSSL stores just the pointer, so the string must outlive the connection. Transfer
        // declares `server` before `stream`, which is therefore destroyed first.
        SSL_set_ex_data(connection, ServerIndex(), server);
        const auto found = m_sessions.find(*server);
        // SSL_set_session takes a reference of its own, so Keep may replace the stored session
        // while this connection still uses it.
        if (found != m_sessions.end() && SSL_SESSION_is_resumable(found->second.get()))
            SSL_set_session(connection, found->second.get());
    }

private:
    struct Free {
        void operator()(SSL_SESSION* session) const { SSL_SESSION_free(session); }
    };
    static int ServerIndex() {
        // The slot is allocated once for the whole process; Use and Keep must agree on it.
        static const int index = SSL_get_ex_new_index(0, nullptr, nullptr, nullptr, nullptr);
        return index;
    }
    // A TLS 1.3 session is for one use: each ticket replaces the one before.
    static int Keep(SSL* connection, SSL_SESSION* session) {
        const auto* server = static_cast<const std::string*>(SSL_get_ex_data(connection, ServerIndex()));
        if (!server) return 0;
        Instance().m_sessions[*server].reset(session);
        return 1;  // ours now
    }

    std::map<std::string, std::unique_ptr<SSL_SESSION, Free>> m_sessions;
};

}  // namespace

/// One exchange on its own connection: resolve, connect, TLS handshake with the peer's
/// certificate and name verified, write, read. Its handlers hold it alive; once the
/// request has its outcome (or is gone) they change nothing.
struct WebRequest::Transfer : std::enable_shared_from_this<Transfer> {
    Transfer(net::io_context& io, WebRequest* client, Target where)
        : owner(client), target(std::move(where)), tls(ssl::context::tls_client), resolver(io), stream(io, tls) {}

    void Start();
    void Connect(const net::ip::tcp::resolver::results_type& endpoints);
    void Handshake();
    void Exchange();
    void Read();
    void Complete();
    /// Gives the request its outcome once and drops the connection.
    void Deliver(int status, std::string body, std::string error);
    // Keeps the status when the header has already arrived: a timeout in the middle of a 200
    // answer's body gives status 200 with an error and an empty text. Before that the status is 0.
    void Fail(std::string error) {
        Deliver(parser.is_header_done() ? parser.get().result_int() : 0, "", std::move(error));
    }
    std::string TlsError(const boost::system::error_code& ec);
    /// The timeouts, checked once per frame.
    void CheckDeadlines(SteadyClock::time_point now);

    // Null once the outcome is delivered or the request destroyed. Handlers must test it before
    // touching the request.
    WebRequest* owner;
    Target target;
    // Built from `target`, which therefore has to stay declared above it.
    std::string server = target.host + ":" + target.port;  ///< whose TLS session to resume
    ssl::context tls;
    net::ip::tcp::resolver resolver;
    ssl::stream<net::ip::tcp::socket> stream;
    // The write refers to these bytes without copying them, so they live here until its handler
    // has run.
    std::string message;
    std::array<char, 16384> block;
    http::response_parser<http::string_body> parser;
    SteadyClock::time_point started = SteadyClock::now();
    // Both limits are copied when the transfer is made; a later SetTimeouts does not change it.
    SteadyClock::duration connectLimit = ConnectTimeout();
    SteadyClock::duration totalLimit = TotalTimeout();
    bool connected = false;
};

namespace {

/// The requests in flight and the event loop they share. Answers that came in since the
/// last frame reach their requests before anything else of the frame runs.
class Transfers : public System {
public:
    // The cast holds only when the engine's network system is the one MakeTransfers built.
    static Transfers& Current() { return static_cast<Transfers&>(Runtime::Current().Network()); }
    net::io_context& Io() { return m_io; }
    void Add(std::shared_ptr<WebRequest::Transfer> transfer) { m_running.Add(std::move(transfer)); }
    void Run() override {
        // Runs the handlers that are ready and returns without waiting. An io_context that runs
        // out of work stops, and a stopped one would run nothing in later frames, hence the
        // restart.
        m_io.poll();
        m_io.restart();
        const SteadyClock::time_point now = SteadyClock::now();
        // Deadlines come after the poll, so an answer that completes in this frame wins over a
        // timeout due in the same frame.
        m_running.ForEach([now](const auto& transfer) { transfer->CheckDeadlines(now); });
        // Handlers still pending hold their transfer through `self`, so dropping it from the list
        // does not free it under them.
        m_running.RemoveIf([](const auto& transfer) { return transfer->owner == nullptr; });
    }

private:
    net::io_context m_io;
    WalkSafeList<std::shared_ptr<WebRequest::Transfer>> m_running;
};

}  // namespace

void WebRequest::Transfer::Start() {
    // The connection's own settings: it took the context's when it was made.
    boost::system::error_code ec;
    tls.set_default_verify_paths(ec);  // without them only our own file can be trusted
    // The comma runs the load and then tests `ec`. An unusable CA file fails the request here,
    // before the name lookup.
    if (!CaFile().empty() && (tls.load_verify_file(CaFile(), ec), ec))
        return Fail("error setting certificate file: " + CaFile());
    SSL* connection = stream.native_handle();
    SSL_set_verify(connection, SSL_VERIFY_PEER, nullptr);
    SSL_set_min_proto_version(connection, TLS1_2_VERSION);
    // OpenSSL checks the name during the handshake, so a mismatch fails it like a bad chain.
    X509_VERIFY_PARAM* check = SSL_get0_param(connection);
    // A wildcard must fill a whole label: "*.example.com" may match, "w*.example.com" may not.
    X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    // An address is compared with the certificate's IP entries. It gets no server name extension,
    // as that carries host names only.
    if (IsAddress(target.host)) {
        X509_VERIFY_PARAM_set1_ip_asc(check, target.host.c_str());
    } else {
        X509_VERIFY_PARAM_set1_host(check, target.host.c_str(), 0);
        SSL_set_tlsext_host_name(connection, target.host.c_str());
    }
    // Must come before the handshake, whose first message offers the old session.
    TlsSessions::Instance().Use(tls.native_handle(), connection, &server);
    resolver.async_resolve(target.host, target.port,
                           [self = shared_from_this()](const boost::system::error_code& error, const auto& endpoints) {
                               // A cancelled lookup still calls its handler, and by then the
                               // request may be gone.
                               if (!self->owner) return;
                               if (error) return self->Fail("Could not resolve host: " + self->target.host);
                               self->Connect(endpoints);
                           });
}

void WebRequest::Transfer::Connect(const net::ip::tcp::resolver::results_type& endpoints) {
    // Tries the resolved endpoints in turn until one accepts. The time in the error counts from
    // `started`, so it includes the lookup.
    net::async_connect(stream.lowest_layer(), endpoints,
                       [self = shared_from_this()](const boost::system::error_code& error, const auto&) {
                           if (!self->owner) return;
                           if (error)
                               return self->Fail("Failed to connect to " + self->target.host + " port " +
                                                 self->target.port + " after " +
                                                 std::to_string(Milliseconds(SteadyClock::now() - self->started)) +
                                                 " ms: " + error.message());
                           self->Handshake();
                       });
}

void WebRequest::Transfer::Handshake() {
    stream.async_handshake(ssl::stream_base::client,
                           [self = shared_from_this()](const boost::system::error_code& error) {
                               if (!self->owner) return;
                               if (error) return self->Fail(self->TlsError(error));
                               // Set after TLS rather than after TCP, so the connect limit covers
                               // the handshake too; from here only the total limit applies.
                               self->connected = true;
                               self->Exchange();
                           });
}

// Prefers the certificate verdict, because the handshake's own error does not say what was wrong
// with the certificate. With a verdict of X509_V_OK the cause lies elsewhere and `ec` is reported.
std::string WebRequest::Transfer::TlsError(const boost::system::error_code& ec) {
    const long verdict = SSL_get_verify_result(stream.native_handle());
    if (verdict != X509_V_OK) return std::string("SSL certificate problem: ") + X509_verify_cert_error_string(verdict);
    return "TLS connect error: " + ec.message();
}

// The request is written and the answer parsed by hand over plain reads: Beast's
// composed operations would add a third of the program's size.
void WebRequest::Transfer::Exchange() {
    // Host "::1" with port 8443 is sent as "Host: [::1]:8443"; port 443 is left out as the default
    // for https.
    const std::string host = target.host.find(':') != std::string::npos ? "[" + target.host + "]" : target.host;
    message = owner->m_method + " " + target.path + " HTTP/1.1\r\nHost: " + host +
              (target.port == "443" ? "" : ":" + target.port) + "\r\nAccept: */*\r\n";
    for (const auto& [name, value] : owner->m_headers) message += name + ": " + value + "\r\n";
    // A PUT with an empty body still states "Content-Length: 0"; a GET sends neither length nor
    // body.
    if (owner->m_method != "GET")
        message += "Content-Length: " + std::to_string(owner->m_requestBody.size()) + "\r\n\r\n" + owner->m_requestBody;
    else message += "\r\n";
    // The limits must be in place before Read feeds the first bytes. The body may have up to 1 <<
    // 20 = 1048576 bytes.
    parser.body_limit(MaxResponseBytes());
    parser.header_limit(kMostHeaderBytes);
    // Lets one put call go on from the header into the body instead of stopping after each part.
    parser.eager(true);
    net::async_write(stream, net::buffer(message),
                     [self = shared_from_this()](const boost::system::error_code& error, std::size_t) {
                         if (!self->owner) return;
                         if (error) return self->Fail("Send failure: " + error.message());
                         self->Read();
                     });
}

void WebRequest::Transfer::Read() {
    stream.async_read_some(
        net::buffer(block), [self = shared_from_this()](const boost::system::error_code& error, std::size_t bytes) {
            if (!self->owner) return;
            boost::system::error_code parsed;
            // A closed connection is the proper end of a body sent without a length; put_eof
            // reports an error when a stated length was not reached.
            if (error == net::error::eof || error == ssl::error::stream_truncated) self->parser.put_eof(parsed);
            else if (error) return self->Fail("Recv failure: " + error.message());
            for (std::size_t at = 0; !parsed && at < bytes && !self->parser.is_done();)
                at += self->parser.put(net::buffer(self->block.data() + at, bytes - at), parsed);
            if (parsed == http::error::need_more) parsed = {};
            if (parsed == http::error::body_limit)
                return self->Fail("answer longer than " + std::to_string(MaxResponseBytes()) + " bytes");
            if (parsed) return self->Fail("Recv failure: " + parsed.message());
            // Tested before `error`, so an answer that ends with the closing of the connection
            // succeeds.
            if (self->parser.is_done()) return self->Complete();
            if (error) return self->Fail("Recv failure: connection closed before the answer ended");
            self->Read();
        });
}

void WebRequest::Transfer::Complete() {
    // Ends the TLS session cleanly (the connection is closed right after): OpenSSL never
    // resumes a session that ended without it.
    SSL_shutdown(stream.native_handle());
    // Read before release() moves the message out of the parser.
    const int status = parser.get().result_int();
    // The body is delivered for a status of 400 or more as well; the error text, such as "HTTP
    // status 404", is what makes Succeeded false.
    Deliver(status, parser.release().body(), status >= 400 ? "HTTP status " + std::to_string(status) : "");
}

void WebRequest::Transfer::Deliver(int status, std::string body, std::string error) {
    if (!owner) return;
    WebRequest* client = owner;
    // Cleared before anything else, so a late handler or deadline cannot deliver a second outcome.
    // The transfer outlives the reset below through the handler's `self` or the list's reference.
    owner = nullptr;
    client->m_transfer.reset();
    client->Finish(status, std::move(body), std::move(error));
    resolver.cancel();
    boost::system::error_code ignored;
    // Closing cancels the socket operations still pending; their handlers find no owner and
    // return.
    stream.lowest_layer().close(ignored);
}

// Runs once per frame, so a timeout is noticed up to a frame late and the message gives the real
// time: with the 10 s limit, perhaps "after 10016 milliseconds".
void WebRequest::Transfer::CheckDeadlines(SteadyClock::time_point now) {
    const long elapsed = Milliseconds(now - started);
    if (!connected && now - started > connectLimit)
        Fail("Connection timed out after " + std::to_string(elapsed) + " milliseconds");
    else if (now - started > totalLimit)
        Fail("Operation timed out after " + std::to_string(elapsed) + " milliseconds with " +
             std::to_string(parser.get().body().size()) + " bytes received");
}

// Detaches the transfer without delivering anything; Transfers drops it on its next Run.
WebRequest::~WebRequest() {
    if (!m_transfer) return;
    m_transfer->owner = nullptr;  // its handlers still to come find nobody
    m_transfer->resolver.cancel();
    boost::system::error_code ignored;
    m_transfer->stream.lowest_layer().close(ignored);
}

// A second call does nothing, even after a failure. A URL that cannot be parsed finishes the
// request before Send returns, with status 0.
void WebRequest::Send() {
    if (m_sent) return;
    m_sent = true;
    std::string error;
    std::optional<Target> target = ParseUrl(m_url, error);
    if (!target) return Finish(0, "", error);
    Transfers& transfers = Transfers::Current();
    m_transfer = std::make_shared<Transfer>(transfers.Io(), this, std::move(*target));
    // Added before Start, which may fail at once and reset m_transfer; the list's reference then
    // keeps the transfer alive until Start returns.
    transfers.Add(m_transfer);
    m_transfer->Start();
}

std::unique_ptr<System> WebRequest::MakeTransfers() { return std::make_unique<Transfers>(); }

}  // namespace Engine
