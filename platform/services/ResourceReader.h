#pragma once
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// Reads packaged files. Every read of a resource goes through here, so the files can
/// later come from an archive or an APK's assets instead of folders.
/// Paths are relative to the roots and carry their extension ("Localization/en.json").
class ResourceReader {
public:
    /// Folders searched in order: the first that holds a file wins.
    explicit ResourceReader(std::vector<std::string> roots = {});

    const std::vector<std::string>& Roots() const { return m_roots; }
    bool Exists(const std::string& file) const;
    /// The whole file; none when missing or unreadable.
    std::optional<std::string> ReadAll(const std::string& file) const;
    /// Names of the files directly in `folder` over all roots, sorted, each once.
    std::vector<std::string> List(const std::string& folder) const;

private:
    /// The file's place in the first root that has it; empty when none does.
    std::string Locate(const std::string& file) const;

    std::vector<std::string> m_roots;
};

}  // namespace Engine
