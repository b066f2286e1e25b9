#pragma once
#include <cstddef>
#include <functional>

namespace Engine {

/// Calls `work(i)` once for every i below `count` and returns when all calls are done:
/// on a few threads at once where the build has threads, one after another in the
/// browser. Calls must not share what they change.
void RunEach(std::size_t count, const std::function<void(std::size_t)>& work);

}  // namespace Engine
