// Preloaded into a measured program: on its first SDL_RenderPresent it writes the
// monotonic time (ns) to the file descriptor named by BENCH_PRESENT_FD, so the
// launcher sees when the first frame reached the screen, not when the process ended.
#include <dlfcn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>

struct SDL_Renderer;

namespace {

void Stamp() {
    const char* fd = std::getenv("BENCH_PRESENT_FD");
    if (!fd) return;
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%lld\n", (long long)now.tv_sec * 1000000000LL + now.tv_nsec);
    if (write(std::atoi(fd), text, size_t(n)) != n) std::perror("BENCH_PRESENT_FD");
}

}  // namespace

extern "C" void SDL_RenderPresent(SDL_Renderer* renderer) {
    using Present = void (*)(SDL_Renderer*);
    static const auto real = reinterpret_cast<Present>(dlsym(RTLD_NEXT, "SDL_RenderPresent"));
    static bool stamped = false;
    real(renderer);
    if (stamped) return;
    stamped = true;
    Stamp();
}
