#pragma once
#include <chrono>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Routine.h"

namespace Engine {

class System;

/// One HTTPS request (GET or PUT with headers and a text body) on Boost.Beast over
/// OpenSSL (in the browser: the Fetch API). Transfers progress once per frame on the
/// main thread; no thread of ours.
/// Destroying the last handle aborts a transfer still in flight, so a routine that dies
/// with its component abandons its request and nothing is delivered.
/// Peer and host verification are always on.
class WebRequest {
public:
    static std::shared_ptr<WebRequest> Get(const std::string& url);
    static std::shared_ptr<WebRequest> Put(const std::string& url, std::string body);

    /// An extra trusted CA certificate file (PEM), for our own server; empty: system CAs only.
    static void SetCaFile(const std::string& path);
    static const std::string& CaFile();

    /// How long connecting (name lookup, TCP and TLS) and the whole request may take
    /// before the request fails: 10 s and 30 s unless set. For requests sent later.
    static void SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total);
    static std::chrono::milliseconds ConnectTimeout();
    static std::chrono::milliseconds TotalTimeout();

    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    /// Before Send.
    void SetHeader(const std::string& name, const std::string& value);
    /// Starts the transfer; a request is sent once.
    void Send();

    bool IsDone() const { return m_done; }
    /// Done, carried out, and answered with a status below 400.
    bool Succeeded() const { return m_done && m_error.empty(); }
    /// The transport error, or the HTTP status line for an answer of 400 or more; empty on success.
    const std::string& Error() const { return m_error; }
    /// 0 when no answer came.
    int ResponseCode() const { return m_status; }
    const std::string& ResponseText() const { return m_body; }

    /// The requests in flight of one engine: a system the engine runs once per frame,
    /// which drives them.
    static std::unique_ptr<System> MakeTransfers();

    /// The largest answer kept; a longer one fails the request.
    static constexpr std::size_t MaxResponseBytes() { return 1 << 20; }

    struct Transfer;  // each backend's state of a request in flight

private:
    WebRequest(std::string method, const std::string& url, std::string body);
    /// Delivers the outcome; the request is done from now on.
    void Finish(int status, std::string body, std::string error);

    std::string m_method;
    std::string m_url;
    std::string m_requestBody;
    std::vector<std::pair<std::string, std::string>> m_headers;
    std::shared_ptr<Transfer> m_transfer;
    bool m_sent = false;
    bool m_done = false;
    int m_status = 0;
    std::string m_body;
    std::string m_error;
};

/// Suspends a routine until `request` has completed (successfully or not).
inline WaitUntil WaitForRequest(std::shared_ptr<const WebRequest> request) {
    return WaitUntil{[request = std::move(request)] { return request->IsDone(); }};
}

}  // namespace Engine
