/*
 * Builds the engine's services, registers those that run in the frame loop with the application
 * and makes itself the instance that Current returns. Stop commits the preferences and swaps in a
 * fresh store; the destructor commits whichever store is then installed.
 */
#include "platform/engine/Runtime.h"

#include <cstdlib>
#include <filesystem>

#include "platform/audio/NullAudioDevice.h"
#include "platform/engine/Application.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/services/Device.h"
#include "platform/services/Notifications.h"
#include "platform/services/Preferences.h"
#include "platform/services/RewardedAds.h"
#include "platform/services/WebRequest.h"
#include "platform/ui/EventSystem.h"

namespace Engine {
namespace {

std::uint64_t NextSerial() {
    static std::uint64_t last = 0;
    return ++last;
}

}  // namespace

Runtime::Runtime(RuntimeSettings settings)
    : m_serial(NextSerial()),
      m_random(settings.seed ? *settings.seed : std::random_device{}()),
      m_dataPath(std::filesystem::temp_directory_path().string() + "/pelotrix"),
      m_device(std::make_unique<DeviceState>()),
      m_audio(std::make_unique<NullAudioDevice>()),
      m_store(std::make_unique<Preferences>()),
      m_ads(std::make_unique<RewardedAds>()),
      m_notifications(std::make_unique<LocalNotifications>()),
      m_events(std::make_unique<EventSystem>()),
      m_physics(std::make_unique<PhysicsWorld>()),
      m_network(WebRequest::MakeTransfers()),
      m_app(std::make_unique<Application>()),
      m_world(std::make_unique<World>()) {
    // The members are already built here but s_current is not yet set, so their constructors
    // cannot reach this engine through Current().
    if (s_current) {
        Log::Error("A second engine while one is alive");
        std::abort();
    }
    s_current = this;
    m_device->headless = settings.headless;
    // The application gets plain pointers. It is declared after these systems, so it is destroyed
    // before them.
    m_app->AddSystem(Phase::Network, m_network.get());
    m_app->AddSystem(Phase::UI, m_events.get());
    m_app->AddSystem(Phase::Physics, m_physics.get());
    m_app->AddSystem(Phase::Gameplay, m_notifications.get());
}

Runtime::~Runtime() {
    // Done while s_current is still set, since Current() aborts once it is cleared.
    m_world->Clear();
    m_store->Commit();
    s_current = nullptr;
}

Runtime& Runtime::Current() {
    if (!s_current) {
        Log::Error("No engine: build an Engine::Runtime first");
        std::abort();
    }
    return *s_current;
}

void Runtime::OpenDataFolder(std::unique_ptr<Preferences> store) {
    InstallStore(std::move(store));
    m_notifications->Load();
}

void Runtime::Stop() {
    m_app->Quit();
    m_notifications->Flush();
    // Last, so preferences changed during Quit or Flush are still committed with the old store.
    InstallStore(std::make_unique<Preferences>());
}

void Runtime::InstallAudio(std::unique_ptr<AudioDevice> device) { m_audio = std::move(device); }

void Runtime::InstallStore(std::unique_ptr<Preferences> store) {
    // Has to precede the assignment, which destroys the old store. The new store must not be null,
    // as the next commit dereferences it.
    m_store->Commit();
    m_store = std::move(store);
}

}  // namespace Engine
