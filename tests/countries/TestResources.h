#pragma once
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/services/Resources.h"

/// A resources folder of the test's own, made of the files it writes; the game's
/// folder is back when it goes.
class TestResources {
public:
    explicit TestResources(const std::string& dataDir) : m_root(dataDir + "/resources") {
        std::filesystem::create_directories(m_root);
        Engine::Resources::SetRoot(m_root.string());
    }
    ~TestResources() { Engine::Resources::SetRoot(PELOTRIX_RESOURCE_DIR); }
    TestResources(const TestResources&) = delete;
    TestResources& operator=(const TestResources&) = delete;

    /// Writes resources/`path` (with its extension) and answers its full path.
    std::string Add(const std::string& path, const std::string& text = "<svg xmlns='http://www.w3.org/2000/svg'/>") {
        const std::filesystem::path file = m_root / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
        // The loader caches what it has seen: start afresh with the new file.
        Engine::Resources::SetRoot(m_root.string());
        return file.string();
    }

private:
    std::filesystem::path m_root;
};
