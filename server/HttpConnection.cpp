/*
 * Serves one TLS connection as a chain of asynchronous steps: handshake, wait, header, body,
 * routing, answer, and back to waiting if the connection is kept. Each step's handler holds a
 * shared pointer to the connection, so a handler that returns without starting another step lets
 * the object end, and its slot with it. The parser, buffer and pending response are members used
 * by one request at a time; the next read begins only after the answer was sent. A deadline is set
 * anew for each stage.
 */
#include "server/HttpConnection.h"

#include "server/BodyFraming.h"
#include "server/Log.h"

#include <boost/asio/dispatch.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/http/empty_body.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/file_body.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <iterator>

namespace PelotrixRanking {
namespace {

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;

constexpr std::size_t MAX_TARGET_BYTES = 8 * 1024;
constexpr std::size_t READ_CHUNK = 4096;
// A large file may take longer than one request's deadline to send: this much more per MiB.
constexpr auto FILE_TIME_PER_MIB = std::chrono::seconds(2);

const Reply UNCLEAR_FRAMING = RankingService::Error(400, "a body must be framed by Content-Length or by chunked alone");

// The status a request that failed to read earns, or 0 when the client only went away or stalled.
int StatusOfReadError(const beast::error_code& error) {
    if (error == http::error::header_limit || error == http::error::buffer_overflow) {
        return 431;
    }
    if (error == http::error::body_limit) {
        return 413;
    }
    // Malformed HTTP is reported in Beast's own error category, found here through one of its
    // members. The two exceptions share that category but mean that the client closed the
    // connection; timeouts and socket errors belong to other categories and give 0.
    if (error.category() == beast::error_code(http::error::bad_method).category() &&
        error != http::error::end_of_stream && error != http::error::partial_message) {
        return 400;
    }
    return 0;
}

}  // namespace

// The options belong to the settings object, which the connection shares, so it stays alive as
// long as they are used. The buffer is capped at one largest header and body plus one read chunk.
HttpConnection::HttpConnection(net::ip::tcp::socket socket, std::shared_ptr<const Settings> settings, Router& router,
                               std::unique_ptr<ConnectionLimits::Slot> slot)
    : m_settings(std::move(settings)),
      m_options(m_settings->options),
      m_stream(std::move(socket), *m_settings->tls),
      m_router(router),
      m_slot(std::move(slot)),
      m_buffer(m_options.maxHeaderBytes + m_options.maxBodyBytes + READ_CHUNK) {
    // With an error code passed in, a client that is already gone gives a default address instead
    // of an exception.
    beast::error_code ignored;
    m_peer = beast::get_lowest_layer(m_stream).socket().remote_endpoint(ignored).address();
}

// Needs an object already owned by a shared_ptr, which is why this is not done in the constructor.
void HttpConnection::Start() {
    // Chosen to make room, it closes on its strand. Only weak holds here: this runs under the
    // limits' lock, where ending the connection (and giving back its slot) would deadlock.
    m_slot->OnClose([weak = weak_from_this(), strand = m_stream.get_executor()] {
        net::post(strand, [weak] {
            if (auto self = weak.lock()) {
                // Closing cancels the pending operation; its handler gets an error and drops its
                // hold on the connection.
                beast::get_lowest_layer(self->m_stream).close();
            }
        });
    });
    // The handshake runs on the connection's strand like everything after it.
    net::dispatch(m_stream.get_executor(), [self = shared_from_this()] {
        beast::get_lowest_layer(self->m_stream).expires_after(self->m_options.handshakeDeadline);
        self->m_stream.async_handshake(net::ssl::stream_base::server, [self](beast::error_code error) {
            // A failed or late handshake gets no answer: no HTTP can be sent without it.
            if (!error) {
                self->AwaitRequest(self->m_options.requestDeadline);  // a new connection is not idle yet
            }
        });
    });
}

// A connection may wait for its next request's first bytes up to `wait`; from then on the whole
// request must arrive within the request deadline.
void HttpConnection::AwaitRequest(Duration wait) {
    // The read that completed one request may have taken in bytes of the next; waiting on the
    // socket for them could stall until the deadline.
    if (m_buffer.size() > 0) {
        return ReadHeader();  // pipelined: the next request is already here
    }
    beast::get_lowest_layer(m_stream).expires_after(wait);
    m_stream.async_read_some(m_buffer.prepare(READ_CHUNK),
                             [self = shared_from_this()](beast::error_code error, std::size_t bytes) {
                                 if (error) {
                                     return;  // gone, or idle past the deadline
                                 }
                                 self->m_buffer.commit(bytes);
                                 self->ReadHeader();
                             });
}

void HttpConnection::ReadHeader() {
    // Taken after the wait, so the logged time leaves out idling.
    m_started = Clock::now();
    beast::get_lowest_layer(m_stream).expires_after(m_options.requestDeadline);
    // A parser reads a single message, so each request gets a fresh one, with its limits set
    // before any byte is parsed.
    m_parser.emplace();
    m_parser->header_limit(static_cast<std::uint32_t>(m_options.maxHeaderBytes));
    m_parser->body_limit(m_options.maxBodyBytes);
    http::async_read_header(m_stream, m_buffer, *m_parser,
                            [self = shared_from_this()](beast::error_code error, std::size_t) {
                                if (error) {
                                    return self->Refuse(error);
                                }
                                const auto& request = self->m_parser->get();
                                // The byte limit alone would let through a great many tiny fields.
                                // Passing header_limit to Refuse makes this a 431 as well.
                                if (static_cast<std::size_t>(std::distance(request.begin(), request.end())) >
                                    self->m_options.maxHeaderFields) {
                                    return self->Refuse(http::error::header_limit);
                                }
                                if (request.target().size() > MAX_TARGET_BYTES) {
                                    // `false` closes the connection: the body was not read, and
                                    // its bytes would otherwise be taken for the next request.
                                    return self->SendReply(Router::ErrorReply(414), false);
                                }
                                if (!HasPlainFraming(request)) {
                                    return self->SendReply(UNCLEAR_FRAMING, false);
                                }
                                self->ReadBody();
                            });
}

void HttpConnection::ReadBody() {
    auto read = [self = shared_from_this()] {
        // Goes on with the parser that holds the header, and the buffer that may already hold part
        // of the body.
        http::async_read(self->m_stream, self->m_buffer, *self->m_parser, [self](beast::error_code error, std::size_t) {
            if (error) {
                return self->Refuse(error);
            }
            self->Route();
        });
    };
    // Such a client may hold its body back until it sees the interim answer, so that has to go out
    // before the read. `proceed` is captured by the handler because the message must live until
    // the write is done.
    if (!beast::iequals(m_parser->get()[http::field::expect], "100-continue")) {
        return read();
    }
    auto proceed = std::make_shared<http::response<http::empty_body>>(http::status::continue_, 11);
    http::async_write(m_stream, *proceed, [proceed, read](beast::error_code error, std::size_t) {
        if (!error) {
            read();
        }
    });
}

void HttpConnection::Route() {
    if (!m_slot->Busy()) {
        return;  // closed for another just now: this request was not taken
    }
    // The callback may run later and elsewhere; its hold on `self` keeps the connection, and with
    // it the parsed request, alive until then.
    auto self = shared_from_this();
    m_router.Handle(m_parser->get(), m_peer, [self](Answer answer) {
        // The writer's thread may answer: back to this connection's strand.
        net::post(self->m_stream.get_executor(),
                  [self, answer = std::move(answer)]() mutable { self->Respond(std::move(answer)); });
    });
}

void HttpConnection::Respond(Answer answer) {
    // What the request asks for: HTTP/1.1 stays open unless it says close, 1.0 closes unless it
    // says keep-alive.
    bool keepAlive = m_parser->get().keep_alive();
    if (answer.file) {
        return SendFile(*answer.file, keepAlive);
    }
    SendReply(answer.reply, keepAlive);
}

void HttpConnection::SendReply(const Reply& reply, bool keepAlive) {
    Logged(reply.status);
    http::response<http::string_body> response{static_cast<http::status>(reply.status), 11};
    for (const auto& [name, value] : reply.headers) {
        response.set(name, value);
    }
    // Set after the reply's own headers, so it replaces a content type given there.
    response.set(http::field::content_type, "application/json");
    response.body() = reply.body;
    response.keep_alive(keepAlive);
    // Takes Content-Length from the body, so it has to run before a HEAD answer's body is cleared.
    response.prepare_payload();
    // A refused request may have no complete header, and then no method to go by.
    if (m_parser && m_parser->is_header_done() && m_parser->get().method() == http::verb::head) {
        response.body().clear();  // the length a GET would get, without the body
    }
    beast::get_lowest_layer(m_stream).expires_after(m_options.requestDeadline);
    Send(std::move(response));
}

void HttpConnection::SendFile(const StaticFiles::File& file, bool keepAlive) {
    bool head = m_parser->get().method() == http::verb::head;
    if (file.status != 200 || head) {
        // Headers only: a 304, or what a GET would send, with its length.
        Logged(file.status);
        http::response<http::empty_body> response{static_cast<http::status>(file.status), 11};
        for (const auto& [name, value] : file.headers) response.set(name, value);
        // Set by hand, as an empty body would not give the file's length.
        if (file.status == 200) response.content_length(file.bytes);
        response.keep_alive(keepAlive);
        beast::get_lowest_layer(m_stream).expires_after(m_options.requestDeadline);
        return Send(std::move(response));
    }
    http::response<http::file_body> response{http::status::ok, 11};
    beast::error_code error;
    // Opened before anything is logged: on failure SendReply logs the 404, and the request keeps a
    // single log entry.
    response.body().open(file.path.c_str(), beast::file_mode::scan, error);
    if (error) {
        Log::Warn("cannot open " + file.path.string() + ": " + error.message());
        return SendReply(Router::ErrorReply(404), keepAlive);
    }
    Logged(200);
    for (const auto& [name, value] : file.headers) response.set(name, value);
    response.keep_alive(keepAlive);
    response.prepare_payload();
    // Whole MiB, rounded down: a 10.5 MiB file gets 20 seconds on top of the request deadline, one
    // under 1 MiB gets none.
    auto mebibytes = static_cast<int>(response.body().size() >> 20);
    beast::get_lowest_layer(m_stream).expires_after(m_options.requestDeadline + mebibytes * FILE_TIME_PER_MIB);
    Send(std::move(response));
}

template <class Response>
void HttpConnection::Send(Response response) {
    // async_write only refers to the message, so it has to stay in place until the handler runs.
    // m_response holds it, whichever body type it has, until Sent lets it go.
    auto kept = std::make_shared<Response>(std::move(response));
    m_response = kept;
    http::async_write(m_stream, *kept,
                      [self = shared_from_this(), keepAlive = kept->keep_alive()](
                          beast::error_code error, std::size_t) { self->Sent(error, keepAlive); });
}

void HttpConnection::Sent(beast::error_code error, bool keepAlive) {
    m_response.reset();
    // After a failed write the client cannot tell where an answer would begin, so nothing more is
    // sent.
    if (error) {
        return;
    }
    if (!keepAlive) {
        return Close();
    }
    // Puts the slot at the end of the waiting line before the next read starts; from here the
    // connection may be closed for a newcomer.
    m_slot->Waiting();
    AwaitRequest(m_options.idleDeadline);
}

void HttpConnection::Refuse(beast::error_code error) {
    int status = StatusOfReadError(error);
    if (status == 0) {
        return;  // nothing to answer; the connection ends with this object
    }
    // After a failed read it is unknown where the next request would start, so the connection is
    // not kept.
    SendReply(Router::ErrorReply(status), false);
}

void HttpConnection::Close() {
    // The TLS shutdown waits for the peer's part, so it needs a deadline of its own. The socket is
    // shut down afterwards whether or not that went well.
    beast::get_lowest_layer(m_stream).expires_after(m_options.requestDeadline);
    m_stream.async_shutdown([self = shared_from_this()](beast::error_code) {
        beast::error_code ignored;
        beast::get_lowest_layer(self->m_stream).socket().shutdown(net::ip::tcp::socket::shutdown_both, ignored);
    });
}

// Called before the answer is written, so the time covers reading and handling but not sending.
void HttpConnection::Logged(int status) {
    double ms = std::chrono::duration<double, std::milli>(Clock::now() - m_started).count();
    // Method and target exist only once the whole header was parsed; a request refused earlier is
    // logged with dashes.
    if (m_parser && m_parser->is_header_done()) {
        const auto& request = m_parser->get();
        Log::Request(request.method_string(), request.target(), status, ms);
    } else {
        Log::Request("-", "-", status, ms);
    }
}

}  // namespace PelotrixRanking
