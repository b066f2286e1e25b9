#include "platform/engine/Parallel.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// More would mostly wait on memory; the machine runs other programs too.
constexpr std::size_t kMaxThreads = 8;

}  // namespace

void RunEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    const std::size_t threads =
        std::min({count, std::max<std::size_t>(1, std::thread::hardware_concurrency()), kMaxThreads});
    std::atomic<std::size_t> next{0};
    const auto drain = [&] {
        for (std::size_t i = next++; i < count; i = next++) work(i);
    };
    std::vector<std::thread> helpers;
    try {
        while (helpers.size() + 1 < threads) helpers.emplace_back(drain);
    } catch (const std::system_error&) {
        // No more threads to be had: those started and this one do it all.
    }
    drain();
    for (std::thread& helper : helpers) helper.join();
}

}  // namespace Engine
