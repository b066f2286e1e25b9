#include "platform/services/Resources.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/engine/Log.h"
#include "platform/services/AudioLength.h"
#include "platform/services/Files.h"

namespace Engine {
namespace fs = std::filesystem;
namespace {

struct Cache {
    std::string root = PELOTRIX_RESOURCE_DIR;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, std::vector<Sprite>> sets;
    std::map<std::string, std::optional<std::string>> texts;
    std::map<std::string, AudioClip> clips;
};

Cache& State() {
    static Cache cache = [] {
        Cache c;
        if (const char* env = std::getenv("PELOTRIX_RESOURCES")) c.root = env;
        return c;
    }();
    return cache;
}

std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions) {
        std::string file = State().root + "/" + path + ext;
        std::error_code ec;
        if (fs::is_regular_file(file, ec)) return file;
    }
    return "";
}

Sprite MakeSprite(const fs::path& file) {
    return std::make_shared<SpriteAsset>(SpriteAsset{file.stem().string(), file.string()});
}

}  // namespace

void Resources::SetRoot(const std::string& root) {
    State() = Cache{};
    State().root = root;
}

const std::string& Resources::Root() { return State().root; }

Sprite Resources::LoadSprite(const std::string& path) {
    auto [it, inserted] = State().sprites.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".svg", ".png"});
        if (!file.empty()) it->second = MakeSprite(file);
    }
    return it->second;
}

const std::vector<Sprite>& Resources::LoadAllSprites(const std::string& folder) {
    auto [it, inserted] = State().sets.try_emplace(folder);
    if (!inserted) return it->second;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(State().root + "/" + folder, ec)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".svg" || ext == ".png")) it->second.push_back(MakeSprite(entry.path()));
    }
    std::sort(it->second.begin(), it->second.end(), [](const Sprite& a, const Sprite& b) { return a->name < b->name; });
    return it->second;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto [it, inserted] = State().texts.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".json", ".txt", ""});
        if (!file.empty()) it->second = Files::ReadText(file);
    }
    return it->second;
}

AudioClip Resources::LoadAudioClip(const std::string& path) {
    auto [it, inserted] = State().clips.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".ogg", ".wav"});
        if (!file.empty()) {
            const float length = AudioFileLength(file);
            if (length <= 0) Log::Warning("Audio clip length unknown: " + file);
            it->second = std::make_shared<ClipAsset>(ClipAsset{fs::path(file).stem().string(), file, length});
        }
    }
    return it->second;
}

}  // namespace Engine
