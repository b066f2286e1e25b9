#pragma once
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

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
        m_handlers.push_back({++m_lastToken, std::move(handler)});
        return m_lastToken;
    }

    void Unsubscribe(Token token) {
        for (auto& entry : m_handlers)
            if (entry.token == token) entry.token = 0;
        if (m_raising == 0) Compact();
    }

    bool HasSubscribers() const {
        for (const auto& entry : m_handlers)
            if (entry.token != 0) return true;
        return false;
    }

    void Raise(Args... args) {
        ++m_raising;
        // Handlers added during the raise wait for the next one.
        const std::size_t count = m_handlers.size();
        for (std::size_t i = 0; i < count; ++i) {
            if (m_handlers[i].token == 0) continue;
            Handler handler = m_handlers[i].handler;  // survives an unsubscribe inside
            handler(args...);
        }
        if (--m_raising == 0) Compact();
    }

    void Clear() {
        for (auto& entry : m_handlers) entry.token = 0;
        if (m_raising == 0) Compact();
    }

private:
    struct Entry {
        Token token;
        Handler handler;
    };
    void Compact() {
        std::erase_if(m_handlers, [](const Entry& e) { return e.token == 0; });
    }
    std::vector<Entry> m_handlers;
    Token m_lastToken = 0;
    int m_raising = 0;
};

}  // namespace Engine
