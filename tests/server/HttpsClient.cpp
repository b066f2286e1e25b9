/*
 * Sends GET and PUT requests through one reused libcurl handle and turns each outcome into a
 * Result. Get and Put set the method and body, then Perform adds the URL, headers and callbacks,
 * runs the transfer and collects the answer. Options stay on the handle between requests, so
 * whatever belongs to one request must be replaced or cleared before the next. The handle is
 * shared state, so a client serves one thread at a time.
 */
#include "HttpsClient.h"

#include <curl/curl.h>
#include <algorithm>
#include <cctype>

namespace RankingTest {
namespace {

// libcurl may deliver a body in several pieces, hence the append. Returning any other count than
// was given would abort the transfer.
size_t KeepBody(char* data, size_t size, size_t count, void* out) {
    static_cast<std::string*>(out)->append(data, size * count);
    return size * count;
}

// Called once per header line. "Age: 12\r\n" is kept as "age" with "12"; the status line has no
// colon and is passed over. A repeated header keeps its last value.
size_t KeepHeader(char* data, size_t size, size_t count, void* out) {
    std::string line(data, size * count);
    std::size_t colon = line.find(':');
    if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
        std::string value = line.substr(colon + 1);
        value.erase(0, value.find_first_not_of(' '));
        // For an empty value nothing is found, and npos + 1 wraps to 0, so the whole rest is
        // erased.
        value.erase(value.find_last_not_of("\r\n ") + 1);
        (*static_cast<std::map<std::string, std::string>*>(out))[name] = value;
    }
    return size * count;
}

// Frees the list on every return from Perform. libcurl does not copy it, so it has to outlive the
// transfer.
struct HeaderList {
    curl_slist* list = nullptr;
    ~HeaderList() { curl_slist_free_all(list); }
    void Add(const std::string& line) { list = curl_slist_append(list, line.c_str()); }
};

}  // namespace

HttpsClient::HttpsClient(int port, const std::filesystem::path& ca, std::string sourceAddress)
    : m_base("https://127.0.0.1:" + std::to_string(port)) {
    // A local static is initialised once, even with several threads, and before the first handle
    // is made.
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
    m_curl = curl_easy_init();
    curl_easy_setopt(m_curl, CURLOPT_CAINFO, ca.c_str());
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(m_curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(m_curl, CURLOPT_CONNECTTIMEOUT_MS, 2000L);
    curl_easy_setopt(m_curl, CURLOPT_TIMEOUT_MS, 5000L);
    // Keeps libcurl from using signals for its time limits, as clients also run on several threads
    // at once.
    curl_easy_setopt(m_curl, CURLOPT_NOSIGNAL, 1L);
    if (!sourceAddress.empty()) {
        // The "host!" prefix makes libcurl read the rest as an address and not as the name of a
        // network interface.
        curl_easy_setopt(m_curl, CURLOPT_INTERFACE, ("host!" + sourceAddress).c_str());
    }
}

HttpsClient::~HttpsClient() { curl_easy_cleanup(m_curl); }

Result HttpsClient::Get(const std::string& path, const std::map<std::string, std::string>& headers) {
    curl_easy_setopt(m_curl, CURLOPT_HTTPGET, 1L);
    return Perform(path, headers);
}

Result HttpsClient::Put(const std::string& path, const std::string& body, const std::string& contentType,
                        const std::map<std::string, std::string>& headers) {
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, "PUT");
    // Setting the body would make this a POST; the custom request above changes the method word to
    // PUT. libcurl keeps only the pointer, so body must live until Perform returns.
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDS, body.data());
    curl_easy_setopt(m_curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body.size()));
    std::map<std::string, std::string> all = headers;
    all["Content-Type"] = contentType;
    Result result = Perform(path, all);
    // Left set, this would send the next Get as a PUT.
    curl_easy_setopt(m_curl, CURLOPT_CUSTOMREQUEST, nullptr);
    return result;
}

Result HttpsClient::Perform(const std::string& path, const std::map<std::string, std::string>& headers) {
    HeaderList list;
    list.Add("Expect:");  // the body goes with the headers, as the game's client sends it
    for (const auto& [name, value] : headers) {
        list.Add(name + ": " + value);
    }
    Response response;
    curl_easy_setopt(m_curl, CURLOPT_URL, (m_base + path).c_str());
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, list.list);
    curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, KeepBody);
    curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &response.body);
    curl_easy_setopt(m_curl, CURLOPT_HEADERFUNCTION, KeepHeader);
    curl_easy_setopt(m_curl, CURLOPT_HEADERDATA, &response.headers);
    CURLcode code = curl_easy_perform(m_curl);
    // The list is freed on return, so the handle must not keep pointing at it.
    curl_easy_setopt(m_curl, CURLOPT_HTTPHEADER, nullptr);
    if (code != CURLE_OK) {
        return Result(code, curl_easy_strerror(code));
    }
    long status = 0;
    curl_easy_getinfo(m_curl, CURLINFO_RESPONSE_CODE, &status);
    // A 4xx or 5xx is still an answer; only a failed transfer gives a Result with an error.
    response.status = static_cast<int>(status);
    return Result(std::move(response));
}

}  // namespace RankingTest
