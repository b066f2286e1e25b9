#pragma once

#include <string_view>

namespace PelotrixRanking {

/// One stderr line per request: method, path, status, time in ms. Never headers or bodies.
/// A request is timed on the thread that serves it, from Start() to Finish().
class RequestLog {
public:
    static void Start();
    static void Finish(std::string_view method, std::string_view path, int status);
};

} // namespace PelotrixRanking
