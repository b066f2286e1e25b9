/*
 * Turns extensionless resource names into sprites, texts and audio clips, and caches each result
 * by the name asked for. All functions share one Cache, built on first use with the default roots.
 * A load tries its extensions through FindFile, then fills the new cache entry; a miss is cached
 * as well, so a file added later stays unseen until SetRoots replaces the cache.
 */
#include "platform/services/Resources.h"

#include <algorithm>
#include <map>

#include "platform/engine/Log.h"
#include "platform/services/AudioLength.h"
#include "platform/services/ResourceReader.h"
#include "platform/services/ResourceRoots.h"

namespace Engine {
namespace {

struct Cache {
    ResourceReader reader;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, std::vector<Sprite>> sets;
    std::map<std::string, std::optional<std::string>> texts;
    std::map<std::string, AudioClip> clips;
};

Cache& State() {
    static Cache cache{ResourceReader(FindResourceRoots(""))};
    return cache;
}

std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    // The order is a preference: with both ball.svg and ball.png present, LoadSprite takes the
    // first listed, the .svg.
    for (const char* ext : extensions)
        if (State().reader.Exists(path + ext)) return path + ext;
    return "";
}

std::string Stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

// Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole name is kept.
std::string FileName(const std::string& file) { return file.substr(file.rfind('/') + 1); }

bool IsPicture(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    return extension == ".svg" || extension == ".png";
}

Sprite MakeSprite(const std::string& file) {
    return std::make_shared<SpriteAsset>(SpriteAsset{Stem(FileName(file)), file});
}

}  // namespace

// Sprites and clips that callers hold live on through their shared pointers, but references
// returned earlier by Roots or LoadAllSprites do not survive this.
void Resources::SetRoots(std::vector<std::string> roots) { State() = Cache{ResourceReader(std::move(roots))}; }

const std::vector<std::string>& Resources::Roots() { return State().reader.Roots(); }

bool Resources::Exists(const std::string& file) { return State().reader.Exists(file); }

SDL_RWops* Resources::Open(const std::string& file) { return State().reader.Open(file); }

Sprite Resources::LoadSprite(const std::string& path) {
    // try_emplace inserts a null sprite under a new path; when no file is found, that null stays
    // as the cached answer.
    auto [it, inserted] = State().sprites.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".svg", ".png"});
        if (!file.empty()) it->second = MakeSprite(file);
    }
    return it->second;
}

const std::vector<Sprite>& Resources::LoadAllSprites(const std::string& folder) {
    // Map entries do not move when others are added, so the returned reference holds until
    // SetRoots.
    auto [it, inserted] = State().sets.try_emplace(folder);
    if (!inserted) return it->second;
    for (const std::string& name : State().reader.List(folder))
        if (IsPicture(name)) it->second.push_back(MakeSprite(folder + "/" + name));
    // List sorted by full file name, which can differ from the order of stems: "ball-2.png" comes
    // before "ball.png" there because '-' precedes '.', yet the stem "ball" precedes "ball-2".
    // Equal stems keep the order of their extensions.
    std::stable_sort(it->second.begin(), it->second.end(),
                     [](const Sprite& a, const Sprite& b) { return a->name < b->name; });
    return it->second;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto [it, inserted] = State().texts.try_emplace(path);
    if (inserted) {
        // The empty extension comes last, so a path that already carries its extension is found
        // too.
        const std::string file = FindFile(path, {".json", ".txt", ""});
        if (!file.empty()) it->second = State().reader.ReadAll(file);
    }
    return it->second;
}

AudioClip Resources::LoadAudioClip(const std::string& path) {
    auto [it, inserted] = State().clips.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".ogg", ".wav"});
        if (!file.empty()) {
            const std::optional<std::string> data = State().reader.ReadAll(file);
            const float length = data ? AudioLength(*data) : 0;
            // The clip is still created, with its length as it stands; callers must allow for
            // zero.
            if (length <= 0) Log::Warning("Audio clip length unknown: " + file);
            it->second = std::make_shared<ClipAsset>(ClipAsset{Stem(FileName(file)), file, length});
        }
    }
    return it->second;
}

}  // namespace Engine
