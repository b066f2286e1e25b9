#pragma once
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/engine/Coroutine.h"

namespace Engine {

/// A frame-stepped routine (C++20 coroutine). Its first step runs inside the call
/// that creates it; later steps run in the frame loop once its wait is over.
/// Take parameters by value and never write a capturing lambda coroutine: the frame
/// outlives the call.
class Routine {
public:
    struct promise_type {
        std::function<bool()> m_ready;  // none: ready once the frame has passed
        std::uint64_t m_suspendedFrame = 0;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_never initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Done() const { return !m_handle || m_handle.done(); }
    /// True when the routine's wait is over in the current frame.
    bool Ready() const;
    void Resume();

private:
    Handle m_handle;
};

/// Suspends until the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Suspends for `seconds` of game time (at least until the next frame).
struct WaitForSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

/// Suspends until `ready` answers true, checked once per frame from the next one on.
struct WaitUntil {
    std::function<bool()> ready;
    bool await_ready() const { return ready(); }
    void await_suspend(Routine::Handle h) const;
    void await_resume() const noexcept {}
};

}  // namespace Engine
