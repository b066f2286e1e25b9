#include "app/WindowLoop.h"

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlLoop.h"
#include "platform/sdl/SdlPictureWriter.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SdlWindow.h"

namespace {

using namespace Engine;

// The SDL sound output while the window is open; silent (but keeping time) when
// the machine has none.
class ScopedSound {
public:
    ScopedSound() {
        if (auto device = SdlAudioDevice::Open()) {
            AudioDevice::Install(std::move(device));
            m_installed = true;
        }
    }
    // Swaps in a silent device, so the SDL one isn't left installed after the window's run.
    ~ScopedSound() {
        if (m_installed) AudioDevice::Install(std::make_unique<NullAudioDevice>());
    }
    ScopedSound(const ScopedSound&) = delete;
    ScopedSound& operator=(const ScopedSound&) = delete;

private:
    // Stays false when no device opened, and the destructor then leaves the current one in place.
    bool m_installed = false;
};

// Pictures drawn off-screen (cards to share) while the window is open.
class ScopedPictureWriter {
public:
    explicit ScopedPictureWriter(SdlWindow& window) : m_writer(window) { PictureWriter::Install(&m_writer); }
    ~ScopedPictureWriter() { PictureWriter::Install(nullptr); }
    ScopedPictureWriter(const ScopedPictureWriter&) = delete;
    ScopedPictureWriter& operator=(const ScopedPictureWriter&) = delete;

private:
    SdlPictureWriter m_writer;
};

class ScopedSystem {
public:
    ScopedSystem(Phase phase, System& system) : m_system(system) { Application::Current().AddSystem(phase, &m_system); }
    ~ScopedSystem() { Application::Current().RemoveSystem(&m_system); }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

private:
    System& m_system;
};

// Without a display SDL falls back to drivers that draw nowhere, and a window nobody sees
// would run for ever: those drivers are only for whoever asks for them by name. Asked
// before the window is made, so a refused start opens nothing; video stays started for
// the window, since a second start may not find the same driver.
class VideoCheck {
public:
    VideoCheck() {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        if ((asked && *asked) || SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;  // the window says why it fails
        m_started = true;
        const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
        m_found = driver != "offscreen" && driver != "dummy";
    }
    ~VideoCheck() {
        if (m_started) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
    VideoCheck(const VideoCheck&) = delete;
    VideoCheck& operator=(const VideoCheck&) = delete;
    bool DisplayFound() const { return m_found; }

private:
    bool m_started = false;
    bool m_found = true;
};

}  // namespace

int RunWindow(const Options& options, const std::function<void(const std::string& renderer)>& ready) {
    const VideoCheck video;
    if (!video.DisplayFound()) {
        Log::Error("No display found; run with --headless for a game without a window");
        return 1;
    }
    SdlWindow window(options.width, options.height, "Pelotrix", PELOTRIX_APP_ID, "images/app/pelotrix.svg");
    if (!window.Ok()) return 1;
    SyncScreenSize(window);
    ScopedSound sound;
    SdlRenderer renderer(window, PictureCache(PictureCache::DefaultFolder()));
    ScopedSystem drawing(Phase::Render, renderer);
    ScopedPictureWriter pictures(window);
    if (ready) ready(window.RendererName());
    SdlLoop(window, renderer).Run({options.frames, options.exitAfterFirstFrame});
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}
