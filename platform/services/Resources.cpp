/*
 * Answers resource requests from one process-wide cache laid over a ResourceReader. Files made by
 * the program are looked up before those on disk. Each loader inserts an empty entry for its path,
 * then tries the possible extensions and fills the entry if a file is found. Misses are therefore
 * remembered as well. There is no locking around this shared state.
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

// Sprites, texts and clips are keyed by the path as requested, without an extension added; sets
// are keyed by folder.
struct Cache {
    ResourceReader reader;
    std::map<std::string, Sprite> sprites;
    std::map<std::string, std::vector<Sprite>> sets;
    std::map<std::string, std::optional<std::string>> texts;
    std::map<std::string, AudioClip> clips;
    std::map<std::string, std::string> made;  // by file, with extension
};

Cache& State() {
    // Built on first use, so the default folders are searched for then, not at program start.
    static Cache cache{ResourceReader(FindResourceRoots(""))};
    return cache;
}

// The order of `extensions` is the order of preference; an empty result means no candidate exists.
std::string FindFile(const std::string& path, std::initializer_list<const char*> extensions) {
    for (const char* ext : extensions)
        if (Resources::Exists(path + ext)) return path + ext;
    return "";
}

// Only the last extension goes: "a.b.svg" gives "a.b", and a name without a dot stays whole.
std::string Stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

// Without a slash, rfind gives npos, and adding 1 wraps to 0, so the whole name is returned.
std::string FileName(const std::string& file) { return file.substr(file.rfind('/') + 1); }

std::string Folder(const std::string& file) {
    const std::size_t slash = file.rfind('/');
    return slash == std::string::npos ? "" : file.substr(0, slash);
}

/// The names in `folder`, made files first, each once.
std::vector<std::string> ListFolder(const std::string& folder) {
    std::vector<std::string> names;
    for (const auto& [file, contents] : State().made)
        if (Folder(file) == folder) names.push_back(FileName(file));
    for (std::string& name : State().reader.List(folder))
        if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    return names;
}

bool IsPicture(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    const std::string extension = dot == std::string::npos ? "" : name.substr(dot);
    // The comparison is case-sensitive: "ball.PNG" is not taken as a picture.
    return extension == ".svg" || extension == ".png";
}

Sprite MakeSprite(const std::string& file) {
    return std::make_shared<SpriteAsset>(SpriteAsset{Stem(FileName(file)), file});
}

}  // namespace

// Replacing the whole cache also drops the made files. Sprites and clips that callers still hold
// stay alive through their shared pointers.
void Resources::SetRoots(std::vector<std::string> roots) { State() = Cache{ResourceReader(std::move(roots))}; }

const std::vector<std::string>& Resources::Roots() { return State().reader.Roots(); }

void Resources::AddFile(const std::string& file, std::string contents) {
    // A name already made keeps its first contents, and the caches are left alone.
    if (!State().made.try_emplace(file, std::move(contents)).second) return;
    // What was cached of its folder did not know it.
    State().sets.erase(Folder(file));
    // Adding "images/a.png" clears the key "images/a", where an earlier miss may be stored as
    // null.
    State().sprites.erase(Stem(file));
}

bool Resources::Exists(const std::string& file) { return State().made.count(file) || State().reader.Exists(file); }

std::optional<std::string> Resources::ReadFile(const std::string& file) {
    const auto made = State().made.find(file);
    if (made != State().made.end()) return made->second;
    return State().reader.ReadAll(file);
}

Sprite Resources::LoadSprite(const std::string& path) {
    auto [it, inserted] = State().sprites.try_emplace(path);
    if (inserted) {
        const std::string file = FindFile(path, {".svg", ".png"});
        if (!file.empty()) it->second = MakeSprite(file);
    }
    return it->second;
}

const std::vector<Sprite>& Resources::LoadAllSprites(const std::string& folder) {
    // The returned reference points into the cache: it ends when AddFile adds a file to this
    // folder or SetRoots replaces the cache.
    auto [it, inserted] = State().sets.try_emplace(folder);
    if (!inserted) return it->second;
    for (const std::string& name : ListFolder(folder))
        if (IsPicture(name)) it->second.push_back(MakeSprite(folder + "/" + name));
    // Names lack extensions, so "ball.png" and "ball.svg" compare equal; the stable sort keeps
    // them in ListFolder's order.
    std::stable_sort(it->second.begin(), it->second.end(),
                     [](const Sprite& a, const Sprite& b) { return a->name < b->name; });
    return it->second;
}

std::optional<std::string> Resources::LoadText(const std::string& path) {
    auto [it, inserted] = State().texts.try_emplace(path);
    if (inserted) {
        // The empty extension, tried last, lets a caller pass a full file name such as
        // "Localization/en.json".
        const std::string file = FindFile(path, {".json", ".txt", ""});
        if (!file.empty()) it->second = ReadFile(file);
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
            // The clip is still returned, so callers can meet a length that is not above zero.
            if (length <= 0) Log::Warning("Audio clip length unknown: " + file);
            it->second = std::make_shared<ClipAsset>(ClipAsset{Stem(FileName(file)), file, length});
        }
    }
    return it->second;
}

}  // namespace Engine
