#pragma once
#include <functional>
#include <memory>
#include <string>

namespace Engine {

class Preferences;

/// The engine's process-wide state in one place: the device mode, the engine's systems,
/// the data folder's preferences and reminders, the world and its time, the clocks, the
/// log capture, the random source and the adverts. The game sets it up at its start and
/// takes it down at its end; every test makes it fresh.
class EngineContext {
public:
    /// The game's start: the device mode and the engine's systems.
    static void Start(bool headless);
    /// Uses `store` for the preferences and reads the reminders of the data folder
    /// that Files::SetDataPath chose.
    static void OpenDataFolder(std::unique_ptr<Preferences> store);
    /// The game's end: the quit notification, the reminders it scheduled written and
    /// the store closed.
    static void Stop();

    /// The engine as a new process finds it, for a test: headless, nothing loaded, time
    /// zero, the clock unpinned, the log captured (and on the console when `console`),
    /// the random source seeded with 1, preferences in memory, `dataDir` emptied as the
    /// data folder, no advert shown; then the resets asked for with AtNextResetForTests.
    static void ResetForTests(const std::string& dataDir, bool console = false);
    /// After a test: nothing loaded, preferences back in memory, the clock unpinned and
    /// the test's data folder removed.
    static void EndTest();
    /// Runs `reset` once, at the next ResetForTests: state kept above the engine (the
    /// game's managers) that a fresh engine must forget as well.
    static void AtNextResetForTests(std::function<void()> reset);
};

}  // namespace Engine
