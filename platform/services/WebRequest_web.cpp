#include <emscripten.h>

#include <cstdint>
#include <cstdlib>

#include "platform/engine/Application.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WalkSafeList.h"
#include "platform/services/WebRequest.h"

// The browser's Fetch API behind WebRequest. The page's JavaScript only records how a
// request ended; the frame loop collects the result, so answers arrive at the same
// point of the frame as on desktop and nothing of ours runs from a browser callback.
// The browser verifies TLS against its own trust store; the CA file is not used.

namespace Engine {
namespace {

// Starts a request; answers its id. `headers` holds "name\nvalue\n" pairs.
// clang-format off
EM_JS(int, FetchStart, (const char* method, const char* url, const char* headers, const char* body, int bodyLength,
                        int maxBytes, int connectMs, int totalMs), {
    const requests = Module.webRequests || (Module.webRequests = {next: 1, all: new Map()});
    const address = UTF8ToString(url);
    const id = requests.next++;
    const request = {done: false, status: 0, body: "", error: "", abort: new AbortController()};
    requests.all.set(id, request);
    const finish = (error) => {
        if (request.done) return;
        request.done = true;
        request.error = error;
        clearTimeout(request.connectTimer);
        clearTimeout(request.totalTimer);
        if (error) request.abort.abort();
    };
    request.connectTimer = setTimeout(() => finish("Connection timed out after " + connectMs + " milliseconds"), connectMs);
    request.totalTimer = setTimeout(() => finish("Operation timed out after " + totalMs + " milliseconds"), totalMs);
    const lines = UTF8ToString(headers).split("\n");
    const init = {method: UTF8ToString(method), headers: new Headers(), signal: request.abort.signal,
                  cache: "no-store", credentials: "same-origin"};
    for (let i = 0; i + 1 < lines.length; i += 2) init.headers.append(lines[i], lines[i + 1]);
    if (bodyLength > 0) init.body = HEAPU8.slice(body, body + bodyLength);
    const tooLong = "answer longer than " + maxBytes + " bytes";
    fetch(address, init).then(async (response) => {
        clearTimeout(request.connectTimer);
        request.status = response.status;
        const chunks = [];
        let size = 0;
        const reader = response.body && response.body.getReader();
        while (reader) {
            const {done, value} = await reader.read();
            if (done) break;
            size += value.length;
            if (size > maxBytes) return finish(tooLong);
            chunks.push(value);
        }
        const all = new Uint8Array(size);
        let at = 0;
        for (const chunk of chunks) { all.set(chunk, at); at += chunk.length; }
        request.body = new TextDecoder().decode(all);
        finish(response.status >= 400 ? "HTTP status " + response.status : "");
    }).catch((e) => finish("Could not reach " + address + ": " + e.message));
    return id;
});
// clang-format on

// clang-format off
EM_JS(bool, FetchDone, (int id), {
    const request = Module.webRequests.all.get(id);
    return !request || request.done;
});
// clang-format on

// clang-format off
EM_JS(int, FetchStatus, (int id), { return Module.webRequests.all.get(id).status; });
// clang-format on

// The answer's text or the error's, malloc'ed for the caller to free.
// clang-format off
EM_JS(char*, FetchText, (int id, bool error), {
    const request = Module.webRequests.all.get(id);
    const text = error ? request.error : request.body;
    const size = lengthBytesUTF8(text) + 1;
    const copy = _malloc(size);
    stringToUTF8(text, copy, size);
    return copy;
});
// clang-format on

// Forgets a request, cancelling it when still running.
// clang-format off
EM_JS(void, FetchForget, (int id), {
    const request = Module.webRequests.all.get(id);
    if (!request) return;
    if (!request.done) {
        request.done = true;
        clearTimeout(request.connectTimer);
        clearTimeout(request.totalTimer);
        request.abort.abort();
    }
    Module.webRequests.all.delete(id);
});
// clang-format on

std::string TakeText(int id, bool error) {
    char* text = FetchText(id, error);
    std::string copy = text;
    std::free(text);
    return copy;
}

/// The requests in flight, collected by the frame loop: answers that came in since the
/// last frame reach their requests before anything else of the frame runs.
class Transfers : public System {
public:
    static Transfers& Current() { return static_cast<Transfers&>(Runtime::Current().Network()); }
    void Run() override;  // below: it needs the requests' insides
    void Add(WebRequest* request) { m_running.Add(request); }
    void Remove(WebRequest* request) { m_running.Remove(request); }

private:
    // A finished request's callback may end other requests.
    WalkSafeList<WebRequest*> m_running;
};

}  // namespace

struct WebRequest::Transfer {
    int id = 0;
    /// Hands the request its answer once the browser has it.
    static void Collect(WebRequest& request);
};

WebRequest::~WebRequest() {
    if (!m_transfer) return;
    Transfers::Current().Remove(this);
    FetchForget(m_transfer->id);
}

void WebRequest::Send() {
    if (m_sent) return;
    m_sent = true;
    std::string headers;
    for (const auto& [name, value] : m_headers) headers += name + "\n" + value + "\n";
    const int id =
        FetchStart(m_method.c_str(), m_url.c_str(), headers.c_str(), m_requestBody.data(), int(m_requestBody.size()),
                   int(MaxResponseBytes()), int(ConnectTimeout().count()), int(TotalTimeout().count()));
    m_transfer = std::make_shared<Transfer>(Transfer{id});
    Transfers::Current().Add(this);
}

void WebRequest::Transfer::Collect(WebRequest& request) {
    const int id = request.m_transfer->id;
    if (!FetchDone(id)) return;
    const int status = FetchStatus(id);
    std::string error = TakeText(id, true);
    std::string body = error.empty() || status >= 400 ? TakeText(id, false) : "";
    Transfers::Current().Remove(&request);
    FetchForget(id);
    request.m_transfer.reset();
    request.Finish(status, std::move(body), std::move(error));
}

void Transfers::Run() {
    m_running.ForEach([](WebRequest* request) { WebRequest::Transfer::Collect(*request); });
}

std::unique_ptr<System> WebRequest::MakeTransfers() { return std::make_unique<Transfers>(); }

}  // namespace Engine
