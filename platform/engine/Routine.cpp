/*
 * Decides when a suspended coroutine may go on. Each awaiter stores the current frame and an
 * optional condition in the promise, Ready tests both, and Resume runs the body to its next wait.
 * Routine owns the coroutine frame and destroys it, even when it is suspended halfway.
 */
#include "platform/engine/Routine.h"

#include <exception>

#include "platform/engine/Log.h"
#include "platform/engine/Time.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrown to learn its type. Returning normally from this function takes the coroutine to
        // its final suspend, so Done() turns true.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine stopped by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = std::exchange(o.m_handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

bool Routine::Ready() const {
    if (Done()) return false;
    const promise_type& p = m_handle.promise();
    // A wait begun in frame 7 can end in frame 8 at the earliest.
    if (Time::FrameCount() <= p.m_suspendedFrame) return false;
    return !p.m_ready || p.m_ready();
}

void Routine::Resume() {
    Handle h = m_handle;  // the owner's list may move while the step runs
    h.resume();
}

void NextFrame::await_suspend(Routine::Handle h) const {
    h.promise().m_suspendedFrame = Time::FrameCount();
    // Drops the condition of an earlier wait, which Ready would otherwise test again.
    h.promise().m_ready = nullptr;
}

void WaitForSeconds::await_suspend(Routine::Handle h) const {
    // A small tolerance keeps n waits of 1 s from slipping a frame through rounding.
    const double due = Time::GameTime() + seconds - 1e-6;
    h.promise().m_suspendedFrame = Time::FrameCount();
    h.promise().m_ready = [due] { return Time::GameTime() >= due; };
}

void WaitUntil::await_suspend(Routine::Handle h) const {
    h.promise().m_suspendedFrame = Time::FrameCount();
    h.promise().m_ready = ready;
}

}  // namespace Engine
