#include "app/WindowLoop.h"

#include <memory>

#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Application.h"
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
    ~ScopedSound() {
        if (m_installed) AudioDevice::Install(std::make_unique<NullAudioDevice>());
    }
    ScopedSound(const ScopedSound&) = delete;
    ScopedSound& operator=(const ScopedSound&) = delete;

private:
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
    explicit ScopedSystem(System& system) : m_system(system) { Application::Current().AddSystem(&m_system); }
    ~ScopedSystem() { Application::Current().RemoveSystem(&m_system); }
    ScopedSystem(const ScopedSystem&) = delete;
    ScopedSystem& operator=(const ScopedSystem&) = delete;

private:
    System& m_system;
};

}  // namespace

int RunWindow(const Options& options, const std::function<void(const std::string& renderer)>& ready) {
    SdlWindow window(options.width, options.height, "Pelotrix", PELOTRIX_APP_ID, "images/app/pelotrix.svg");
    if (!window.Ok()) return 1;
    SyncScreenSize(window);
    ScopedSound sound;
    SdlRenderer renderer(window);
    ScopedSystem drawing(renderer);
    ScopedPictureWriter pictures(window);
    if (ready) ready(window.RendererName());
    SdlLoop(window, renderer).Run({options.frames, options.exitAfterFirstFrame});
    if (!options.screenshot.empty() && !renderer.SaveScreenshot(options.screenshot)) return 1;
    return 0;
}
