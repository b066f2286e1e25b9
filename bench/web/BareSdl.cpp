// The floor for the web page's start: a page whose program only opens the game's
// window and renderer through SDL and presents a cleared frame, then tells the page.
#include <SDL.h>
#include <emscripten.h>

#include <cstdio>

namespace {

void Present(void* renderer) {
    SDL_Renderer* r = static_cast<SDL_Renderer*>(renderer);
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    // clang-format off
    EM_ASM({
        if (Module.firstFrameAt === undefined) Module.firstFrameAt = performance.now();
    });
    // clang-format on
}

}  // namespace

int main(int, char**) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "bare SDL page: %s\n", SDL_GetError());
        return 1;
    }
    SDL_Window* window = SDL_CreateWindow("Pelotrix", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : nullptr;
    if (!renderer) {
        std::fprintf(stderr, "bare SDL page: %s\n", SDL_GetError());
        return 1;
    }
    emscripten_set_main_loop_arg(Present, renderer, 0, true);
    return 0;
}
