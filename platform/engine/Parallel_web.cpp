#include "platform/engine/Parallel.h"

namespace Engine {

// The browser build has no threads.
void RunEach(std::size_t count, const std::function<void(std::size_t)>& work) {
    for (std::size_t i = 0; i < count; ++i) work(i);
}

}  // namespace Engine
