#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A picture from the resources: its name is the file name without extension.
struct SpriteAsset {
    std::string name;
    std::string file;  // inside the resources, with extension ("images/ball/ball_default.svg")
};
using Sprite = std::shared_ptr<const SpriteAsset>;

/// A sound from the resources' audio/.
struct ClipAsset {
    std::string name;
    std::string file;  // inside the resources, with extension
    float length = 0;  // seconds
};
using AudioClip = std::shared_ptr<const ClipAsset>;

/// The packaged resources. Paths are relative to the resource folders and carry no
/// extension ("images/ball/ball_default", "Localization/en"). Missing resources answer
/// none. Everything is cached by path, so a second load costs a lookup. The folders are
/// found from the executable's place (see ResourceRoots.h) until set.
class Resources {
public:
    /// Searches these folders from now on, in order, and forgets what was cached.
    static void SetRoots(std::vector<std::string> roots);
    static void SetRoot(const std::string& root) { SetRoots({root}); }
    static const std::vector<std::string>& Roots();

    /// A single sprite (.svg or .png).
    static Sprite LoadSprite(const std::string& path);
    /// Every sprite of a folder, sorted by name; empty when the folder is missing.
    static const std::vector<Sprite>& LoadAllSprites(const std::string& folder);
    /// A text resource (.json or .txt).
    static std::optional<std::string> LoadText(const std::string& path);
    /// A sound (.ogg or .wav) with its length read from the file.
    static AudioClip LoadAudioClip(const std::string& path);

    /// Puts a file the program made (a picture made at load time) among the resources:
    /// found, listed and opened as if it were in their folders, before them, until the
    /// folders change. A file made once stays as it was made.
    static void AddFile(const std::string& file, std::string contents);

    /// Whether a file of the resources (with its extension) is there.
    static bool Exists(const std::string& file);
    /// The bytes of a file of the resources (with its extension); none when missing or
    /// unreadable. Backends read pictures, sounds and fonts through this.
    static std::optional<std::string> ReadFile(const std::string& file);
};

}  // namespace Engine
