#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>

typedef void CURL;

namespace RankingTest {

/// What the server answered: status, body, and headers by lower-case name.
struct Response {
    int status = 0;
    std::string body;
    std::map<std::string, std::string> headers;
};

/// An answer, or why there is none (a libcurl error code and its text).
class Result {
public:
    Result(Response response) : m_response(std::move(response)) {}
    Result(int error, std::string text) : m_error(error), m_text(std::move(text)) {}

    explicit operator bool() const { return m_response.has_value(); }
    const Response* operator->() const { return &*m_response; }
    int error() const { return m_error; }
    const std::string& ErrorText() const { return m_text; }

private:
    std::optional<Response> m_response;
    int m_error = 0;
    std::string m_text;
};

/// A keep-alive HTTPS client of 127.0.0.1:port that verifies the server against a CA, with short
/// time limits. sourceAddress: another loopback address to connect from (another client to the server).
class HttpsClient {
public:
    HttpsClient(int port, const std::filesystem::path& ca, std::string sourceAddress = "");
    ~HttpsClient();
    HttpsClient(const HttpsClient&) = delete;
    HttpsClient& operator=(const HttpsClient&) = delete;

    Result Get(const std::string& path, const std::map<std::string, std::string>& headers = {});
    Result Put(const std::string& path, const std::string& body, const std::string& contentType,
               const std::map<std::string, std::string>& headers = {});

private:
    Result Perform(const std::string& path, const std::map<std::string, std::string>& headers);

    CURL* m_curl;
    std::string m_base;
};

}  // namespace RankingTest
