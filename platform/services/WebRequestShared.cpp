// What every web request backend (Beast on the desktop, Fetch in the browser) has alike.
#include <memory>
#include <string>
#include <utility>

#include "platform/services/WebRequest.h"

namespace Engine {
namespace {

// A function's static is made on first use, so the path can be set or read during static
// initialisation too.
std::string& CaFileStorage() {
    static std::string path;
    return path;
}

struct Limits {
    std::chrono::milliseconds connect{10'000};
    std::chrono::milliseconds total{30'000};
};

Limits& TimeoutStorage() {
    static Limits limits;
    return limits;
}

}  // namespace

// The constructor is private, which rules out make_shared here and in Put.
std::shared_ptr<WebRequest> WebRequest::Get(const std::string& url) {
    return std::shared_ptr<WebRequest>(new WebRequest("GET", url, ""));
}

std::shared_ptr<WebRequest> WebRequest::Put(const std::string& url, std::string body) {
    return std::shared_ptr<WebRequest>(new WebRequest("PUT", url, std::move(body)));
}

// Replaces the earlier path; the desktop backend reads it when a request is sent.
void WebRequest::SetCaFile(const std::string& path) { CaFileStorage() = path; }

const std::string& WebRequest::CaFile() { return CaFileStorage(); }

// Replaces both limits together, so a caller that wants to change one must pass the other again.
void WebRequest::SetTimeouts(std::chrono::milliseconds connect, std::chrono::milliseconds total) {
    TimeoutStorage() = {connect, total};
}

std::chrono::milliseconds WebRequest::ConnectTimeout() { return TimeoutStorage().connect; }

std::chrono::milliseconds WebRequest::TotalTimeout() { return TimeoutStorage().total; }

WebRequest::WebRequest(std::string method, const std::string& url, std::string body)
    : m_method(std::move(method)), m_url(url), m_requestBody(std::move(body)) {}

// Appends without looking for the name: setting the same header twice sends both values.
void WebRequest::SetHeader(const std::string& name, const std::string& value) { m_headers.emplace_back(name, value); }

// An empty `error` is what Succeeded takes for success, so a failure must bring a text.
void WebRequest::Finish(int status, std::string body, std::string error) {
    m_done = true;
    m_status = status;
    m_body = std::move(body);
    m_error = std::move(error);
}

}  // namespace Engine
