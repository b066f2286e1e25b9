#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "platform/engine/Input.h"
#include "platform/engine/Time.h"

namespace Engine {

class Application;
class AudioDevice;
class World;
class Preferences;
class LocalNotifications;
class RewardedAds;
class EventSystem;
class PhysicsWorld;
class System;
struct DeviceState;

/// How a program or a test wants its engine.
struct RuntimeSettings {
    /// No window or sound device: the headless platform, URLs and vibrations only logged.
    bool headless = true;
    /// The random source's seed; none: one from the system.
    std::optional<std::uint32_t> seed;
};

/// The engine of one program run (or one test): the world, the frame loop and its
/// systems, the frame's time and input, the device, the data folder with its
/// preferences and reminders, the adverts, the random source and the wall clock. The
/// program builds one in one place; a test builds a fresh one. The engine's static
/// accessors (World::Current(), Time::DeltaTime(), Preferences::Store(), ...) reach the
/// one alive; there is never more than one.
class Runtime {
public:
    explicit Runtime(RuntimeSettings settings = {});
    /// Destroys every object (no quit notification) and commits the preferences.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    /// The engine alive; a program error (logged, then abort) when there is none.
    static Runtime& Current();
    /// A number no other engine of this process had: state kept above the engine
    /// (per type, say) remembers which engine it belongs to.
    std::uint64_t Serial() const { return m_serial; }

    /// Uses `store` for the preferences and reads the reminders of the data folder that
    /// Files::SetDataPath chose.
    void OpenDataFolder(std::unique_ptr<Preferences> store);
    /// The program's end: the quit notification, the reminders written, the store closed.
    void Stop();

    World& GetWorld() { return *m_world; }
    Application& App() { return *m_app; }
    Preferences& Store() { return *m_store; }
    /// Commits the store in use, then uses `store`.
    void InstallStore(std::unique_ptr<Preferences> store);
    LocalNotifications& Notifications() { return *m_notifications; }
    RewardedAds& Ads() { return *m_ads; }
    EventSystem& Events() { return *m_events; }
    PhysicsWorld& Physics() { return *m_physics; }
    /// The web requests in flight (each backend's own system).
    System& Network() { return *m_network; }
    DeviceState& Device() { return *m_device; }
    /// Silent (keeping time) until a backend installs its output.
    AudioDevice& Audio() { return *m_audio; }
    void InstallAudio(std::unique_ptr<AudioDevice> device);
    FrameTime& Frame() { return m_frame; }
    InputState& FrameInput() { return m_input; }
    std::mt19937& RandomSource() { return m_random; }
    std::optional<Clock::TimePoint>& FixedUtc() { return m_fixedUtc; }
    std::string& DataPath() { return m_dataPath; }

private:
    static inline Runtime* s_current = nullptr;

    std::uint64_t m_serial;
    FrameTime m_frame;
    InputState m_input;
    std::mt19937 m_random;
    std::optional<Clock::TimePoint> m_fixedUtc;
    std::string m_dataPath;
    std::unique_ptr<DeviceState> m_device;
    std::unique_ptr<AudioDevice> m_audio;
    std::unique_ptr<Preferences> m_store;
    std::unique_ptr<RewardedAds> m_ads;
    std::unique_ptr<LocalNotifications> m_notifications;
    std::unique_ptr<EventSystem> m_events;
    std::unique_ptr<PhysicsWorld> m_physics;
    std::unique_ptr<System> m_network;
    std::unique_ptr<Application> m_app;
    // Last, so destroyed first: objects going away still reach every service.
    std::unique_ptr<World> m_world;
};

}  // namespace Engine
