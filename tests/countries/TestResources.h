#pragma once
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/services/Resources.h"

/// A resources folder of the test's own, made of the files it writes; the game's
/// folder is back when it goes.
class TestResources {
public:
    explicit TestResources(const std::string& dataDir)
        : m_root(dataDir + "/resources"), m_savedRoots(Engine::Resources::Roots()) {
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
    }
    ~TestResources() { Engine::Resources::SetRoots(m_savedRoots); }
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    /// Writes resources/`path` (with its extension) and answers it as the loader names it.
    std::string Add(const std::string& path, const std::string& text = "<svg xmlns='http://www.w3.org/2000/svg'/>") {
        const std::filesystem::path file = m_root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // The loader caches what it has seen: start afresh with the new file.
        Engine::Resources::SetRoot(m_root.string());
        return path;
    }

private:
    std::filesystem::path m_root;
    std::vector<std::string> m_savedRoots;
};
