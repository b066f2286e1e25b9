#include "server/HttpsFrontend.h"

#include "server/RequestLog.h"

#include <cstdio>
#include <openssl/ssl.h>
#include <sys/socket.h>
#include <stdexcept>

namespace PelotrixRanking {
namespace {

// Segments are bounded so the regex engine never walks a long hostile path.
constexpr const char* GET_COUNTRY = R"(/country/get/([^/]{1,16}))";
constexpr const char* SAVE_SCORE = R"(/score/save/([^/]{1,16})/([^/]{1,32}))";

const char* ErrorText(int status) {
    switch (status) {
    case 400: return "bad request";
    case 404: return "no such route";
    case 413: return "body too large";
    case 414: return "path too long";
    default: return status < 500 ? "request refused" : "internal error";
    }
}

} // namespace

HttpsFrontend::HttpsFrontend(RankingService& service, const ServerOptions& options)
    : m_service(service), m_options(options),
      m_server(options.certificate.c_str(), options.key.c_str()) {
    if (!m_server.is_valid()) {
        throw std::runtime_error("cannot load the certificate " + options.certificate.string() + " or the key " +
                                 options.key.string());
    }
    SSL_CTX_set_min_proto_version(m_server.ssl_context(), TLS1_2_VERSION);
    AddSafeguards();
    AddRoutes();
}

int HttpsFrontend::Bind() {
    int port = m_options.port;
    if (port == 0) {
        port = m_server.bind_to_any_port(m_options.listen);
    } else if (!m_server.bind_to_port(m_options.listen, port)) {
        port = -1;
    }
    if (port <= 0) {
        throw std::runtime_error("cannot listen on " + m_options.listen + ":" + std::to_string(m_options.port));
    }
    m_server.WidenListenQueue();
    return port;
}

bool HttpsFrontend::Run() {
    return m_server.listen_after_bind();
}

void HttpsFrontend::Stop() {
    m_server.stop();
}

void HttpsFrontend::Server::WidenListenQueue() {
    ::listen(svr_sock_, SOMAXCONN);
}

void HttpsFrontend::AddSafeguards() {
    int threads = m_options.threads;
    m_server.new_task_queue = [threads] { return new httplib::ThreadPool(static_cast<std::size_t>(threads)); };
    m_server.set_read_timeout(m_options.timeoutSeconds);
    m_server.set_write_timeout(m_options.timeoutSeconds);
    m_server.set_keep_alive_timeout(m_options.timeoutSeconds);
    m_server.set_keep_alive_max_count(1000);
    m_server.set_tcp_nodelay(true); // headers and body go out as two writes; Nagle would hold the second
    m_server.set_payload_max_length(RankingService::MAX_BODY_BYTES);
    m_server.set_pre_routing_handler([](const httplib::Request&, httplib::Response&) {
        RequestLog::Start();
        return httplib::Server::HandlerResponse::Unhandled;
    });
    m_server.set_error_handler([](const httplib::Request&, httplib::Response& response) {
        if (response.body.empty()) {
            Answer(response, RankingService::Error(response.status, ErrorText(response.status)));
        }
    });
    m_server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr error) {
        try {
            std::rethrow_exception(error);
        } catch (const std::exception& failure) {
            std::fprintf(stderr, "request failed: %s\n", failure.what());
        } catch (...) {
            std::fprintf(stderr, "request failed\n");
        }
        Answer(response, RankingService::Error(500, ErrorText(500)));
    });
    m_server.set_logger([](const httplib::Request& request, const httplib::Response& response) {
        RequestLog::Finish(request.method, request.path, response.status);
    });
}

void HttpsFrontend::AddRoutes() {
    m_server.Get(GET_COUNTRY, [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, m_service.GetCountry(request.matches[1].str()));
    });
    m_server.Get("/country/all", [this](const httplib::Request&, httplib::Response& response) {
        Answer(response, m_service.AllCountries());
    });
    m_server.Put(SAVE_SCORE, [this](const httplib::Request& request, httplib::Response& response) {
        Answer(response, m_service.SaveScore(request.matches[1].str(), request.matches[2].str(), request.body));
    });
    m_server.Get("/healthz", [](const httplib::Request&, httplib::Response& response) {
        Answer(response, {200, R"({"status":"ok"})"});
    });
}

void HttpsFrontend::Answer(httplib::Response& response, const Reply& reply) {
    response.status = reply.status;
    response.set_content(reply.body, "application/json");
}

} // namespace PelotrixRanking
