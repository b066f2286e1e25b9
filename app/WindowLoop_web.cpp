#include <SDL.h>
#include <emscripten.h>

#include <memory>

#include "app/WindowLoop.h"
#include "app/web/QaProbe.h"
#include "platform/engine/Application.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlPictureWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace Engine;

// What the browser's frame callback works on. RunWindow leaves by unwinding into
// the browser, which runs no destructors, so all of it lives on the heap for as
// long as the page.
struct WebSession {
    SdlWindow window;
    SdlRenderer renderer;
    SdlLoop loop;
    SdlPictureWriter pictures;
    std::unique_ptr<QaProbe> probe;

    WebSession(int width, int height)
        : window(width, height, "Pelotrix", PELOTRIX_APP_ID, "images/app/pelotrix.svg"),
          renderer(window, PictureCache(PictureCache::DefaultFolder())),
          loop(window, renderer),
          pictures(window) {}
};

void EndSession() {
    Application::Current().Quit();
    emscripten_cancel_main_loop();
    // clang-format off
    EM_ASM({ Module.pelotrixPage.quit(); });
    // clang-format on
}

// While a scene's pictures come from the browser's store and decoder, no game frame
// runs: the frame that loaded it is drawn once they are in, as the desktop draws it
// once it has rasterised them.
void RunOneFrame(void* data) {
    auto& session = *static_cast<WebSession*>(data);
    const double start = emscripten_get_now();
    bool drawn = false;
    if (session.renderer.Waiting()) {
        session.renderer.OnRender();
        drawn = !session.renderer.Waiting();
    } else {
        drawn = session.loop.Step() && !session.renderer.Waiting();
    }
    if (drawn && session.probe) session.probe->Publish();
    // The frame's files go to the browser's storage once the frame is over.
    // clang-format off
    EM_ASM({ Module.pelotrixPage.frameDone($0, $1); }, emscripten_get_now() - start, drawn);
    // clang-format on
    if (Application::Current().QuitRequested()) EndSession();
}

WebSession* g_session = nullptr;  // for the page's calls

}  // namespace

// The page's picture store has answered everything asked: the waiting frame is drawn
// now rather than at the next animation frame.
extern "C" EMSCRIPTEN_KEEPALIVE void pelotrix_pictures_in() {
    if (g_session && g_session->renderer.Waiting()) RunOneFrame(g_session);
}

// The page turns the phone's back gesture into the back key.
extern "C" EMSCRIPTEN_KEEPALIVE void pelotrix_back() {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.state = SDL_PRESSED;
    event.key.keysym.sym = SDLK_AC_BACK;
    event.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&event);
}

int RunWindow(const Options& options, const std::function<void(const std::string& renderer)>& ready) {
    auto* session = new WebSession(options.width, options.height);
    g_session = session;
    if (!session->window.Ok()) return 1;
    SyncScreenSize(session->window);
    if (auto device = SdlAudioDevice::Open()) AudioDevice::Install(std::move(device));
    Application::Current().AddSystem(Phase::Render, &session->renderer);
    PictureWriter::Install(&session->pictures);
    if (EM_ASM_INT({ return Module.pelotrixPage.qa ? 1 : 0; })) session->probe = std::make_unique<QaProbe>();
    if (ready) ready(session->window.RendererName());
    // Never returns: the browser calls the frame at its display rate from here on.
    emscripten_set_main_loop_arg(RunOneFrame, session, 0, true);
    return 0;
}
