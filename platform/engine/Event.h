#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/WalkSafeList.h"

namespace Engine {

/// A synchronous broadcast: subscribers run in subscription order. Inside a handler,
/// unsubscribing or clearing is safe, and a new subscriber first hears the next raise.
template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Returns the token that unsubscribes this handler.
    Token Subscribe(Handler handler) {
        m_handlers.Add({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }

    void Unsubscribe(Token token) {
        m_handlers.RemoveIf([token](const Entry& entry) { return entry.token == token; });
    }

    bool HasSubscribers() const { return !m_handlers.Empty(); }

    void Raise(Args... args) {
        m_handlers.ForEach([&](const Entry& entry) { entry.handler(args...); });
    }

    void Clear() { m_handlers.Clear(); }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    WalkSafeList<Entry> m_handlers;
    Token m_lastToken = 0;
};

}  // namespace Engine
