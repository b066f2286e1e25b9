#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

/// A picture from resources/: its name is the file name without extension.
struct SpriteAsset {
    std::string name;
    std::string file;  // full path of the .svg or .png
};
using Sprite = std::shared_ptr<const SpriteAsset>;

/// A sound from resources/audio/.
struct ClipAsset {
    std::string name;
    std::string file;
    float length = 0;  // seconds
};
using AudioClip = std::shared_ptr<const ClipAsset>;

/// The packaged resources. Paths are relative to resources/ and carry no extension
/// ("images/ball/ball_default", "Localization/en"). Missing resources answer none.
/// Everything is cached by path, so a second load costs a lookup.
class Resources {
public:
    static void SetRoot(const std::string& root);
    static const std::string& Root();

    /// A single sprite (.svg or .png).
    static Sprite LoadSprite(const std::string& path);
    /// Every sprite of a folder, sorted by name; empty when the folder is missing.
    static const std::vector<Sprite>& LoadAllSprites(const std::string& folder);
    /// A text resource (.json or .txt).
    static std::optional<std::string> LoadText(const std::string& path);
    /// A sound (.ogg or .wav) with its length read from the file.
    static AudioClip LoadAudioClip(const std::string& path);
};

}  // namespace Engine
