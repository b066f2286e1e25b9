#pragma once
#include <optional>
#include <string>

namespace Engine {

/// The app's private data folder and whole-file text access in it.
class Files {
public:
    /// The data folder, without a trailing separator.
    static const std::string& DataPath();
    /// Creates the folder if needed and uses it from now on.
    static bool SetDataPath(const std::string& path);

    static std::optional<std::string> ReadText(const std::string& path);
    /// Replaces the file atomically: a crash leaves the old or the new text, never half.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);
};

}  // namespace Engine
