#pragma once
#include <optional>
#include <string>

namespace Engine {

/// The app's private data folder and whole-file text access in it.
class Files {
public:
    /// The current engine's data folder, without a trailing separator.
    static const std::string& DataPath();
    /// Creates the folder if needed and uses it from now on.
    static bool SetDataPath(const std::string& path);

    static std::optional<std::string> ReadText(const std::string& path);
    /// Replaces the file atomically: a crash leaves the old or the new text, never half.
    /// The temporary file has a name of its own, so two writers never share it.
    static bool WriteTextAtomic(const std::string& path, const std::string& text);
    /// Renames a damaged file to `path` + ".corrupt-" + the Unix time, keeping it for a look
    /// later; answers the new name, or nothing when it cannot be renamed.
    static std::optional<std::string> MoveAside(const std::string& path);
    /// The name MoveAside would give `path` now: one no file has yet.
    static std::string AsideName(const std::string& path);
    /// Deletes the temporary files WriteTextAtomic leaves in `folder` when a write is cut short.
    /// Only for the folder's one user: another process's write in flight would lose its file.
    static void RemoveStaleTemporaries(const std::string& folder);
};

}  // namespace Engine
