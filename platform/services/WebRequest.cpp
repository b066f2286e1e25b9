/*
 * Carries one HTTPS request from Send to Finish on curl's non-blocking multi interface. Send
 * creates the easy handle, Configure fills it in, and the transfer joins the shared multi handle.
 * From then on PollAll, called through the registered system's OnInput, advances the transfers;
 * Receive gathers the answer and Finish turns curl's result into status and error. The handle's
 * private pointer leads from a curl message back to its request, so a request must detach before
 * it dies.
 */
#include "platform/services/WebRequest.h"

#include <curl/curl.h>

#include "platform/engine/Application.h"

namespace Engine {
namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 30;

/// The process's one multi handle, polled by the frame loop from the first request on.
class Transfers : public System {
public:
    static Transfers& Instance() {
        static Transfers transfers;
        return transfers;
    }
    // The first call sets up curl and registers for the frame loop, so an Application must be
    // current by then.
    CURLM* Multi() {
        if (!m_multi) {
            curl_global_init(CURL_GLOBAL_DEFAULT);
            m_multi = curl_multi_init();
            Application::Current().AddSystem(this);
        }
        return m_multi;
    }
    // Lets PollAll return early without creating the multi handle as a side effect of asking.
    bool Started() const { return m_multi != nullptr; }
    void OnInput() override { WebRequest::PollAll(); }

private:
    CURLM* m_multi = nullptr;
};

}  // namespace

WebRequest::~WebRequest() {
    CURL* easy = static_cast<CURL*>(m_easy);
    // Only a sent, unfinished request is still attached: PollAll detaches before Finish, and a
    // failed Send never attached. Detaching must precede the cleanup, and the header list goes
    // last because curl reads it without copying.
    if (easy && m_sent && !m_done) curl_multi_remove_handle(Transfers::Instance().Multi(), easy);
    if (easy) curl_easy_cleanup(easy);
    curl_slist_free_all(static_cast<curl_slist*>(m_headerList));
}

void WebRequest::SetHeader(const std::string& name, const std::string& value) {
    m_headers.push_back(name + ": " + value);
}

void WebRequest::Send() {
    if (m_sent) return;
    m_sent = true;
    CURLM* multi = Transfers::Instance().Multi();
    m_easy = curl_easy_init();
    if (!m_easy) return Finish(CURLE_FAILED_INIT);
    Configure();
    if (curl_multi_add_handle(multi, static_cast<CURL*>(m_easy)) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

void WebRequest::Configure() {
    CURL* easy = static_cast<CURL*>(m_easy);
    curl_easy_setopt(easy, CURLOPT_URL, m_url.c_str());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, this);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "https");
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!CaFile().empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, CaFile().c_str());
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, m_errorBuffer);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &WebRequest::Receive);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    if (m_method == "PUT") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, "PUT");
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(m_requestBody.size()));
        // curl keeps only this pointer, so m_requestBody must stay unchanged until the transfer
        // ends.
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, m_requestBody.c_str());
    }
    // A small body needs no "100 continue" round trip.
    m_headers.push_back("Expect:");
    curl_slist* list = nullptr;
    for (const std::string& header : m_headers) list = curl_slist_append(list, header.c_str());
    m_headerList = list;
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
}

std::size_t WebRequest::Receive(char* data, std::size_t size, std::size_t count, void* self) {
    auto* request = static_cast<WebRequest*>(self);
    const std::size_t bytes = size * count;
    // An answer of exactly 1048576 bytes still fits; one byte more makes the count returned differ
    // from the count offered, which curl reports as CURLE_WRITE_ERROR.
    if (request->m_body.size() + bytes > MaxResponseBytes()) return 0;  // curl fails the transfer
    request->m_body.append(data, bytes);
    return bytes;
}

void WebRequest::Finish(int curlCode) {
    m_done = true;
    CURL* easy = static_cast<CURL*>(m_easy);
    if (easy) curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &m_status);
    // Tested first so that the size limit gets its own message instead of curl's general write
    // error.
    if (curlCode == CURLE_WRITE_ERROR) {
        m_error = "answer longer than " + std::to_string(MaxResponseBytes()) + " bytes";
    } else if (curlCode != CURLE_OK) {
        m_error = m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(static_cast<CURLcode>(curlCode));
    } else if (m_status >= 400) {
        m_error = "HTTP status " + std::to_string(m_status);
    }
}

void WebRequest::PollAll() {
    Transfers& transfers = Transfers::Instance();
    if (!transfers.Started()) return;
    CURLM* multi = transfers.Multi();
    int running = 0;
    curl_multi_perform(multi, &running);
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) continue;
        CURL* easy = message->easy_handle;
        const CURLcode result = message->data.result;  // read before the handle is removed
        char* owner = nullptr;
        curl_easy_getinfo(easy, CURLINFO_PRIVATE, &owner);
        // Invalidates `message`, and must come before Finish because the destructor takes m_done
        // to mean detached.
        curl_multi_remove_handle(multi, easy);
        if (owner) reinterpret_cast<WebRequest*>(owner)->Finish(result);
    }
}

}  // namespace Engine
