// Catalogue entries from JSON; a bad entry costs only itself, never the rest of the game's sounds.
#include "persistence/SoundCatalogue.h"

#include "platform/audio/IAudio.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <map>
#include <optional>

namespace Tovan {

namespace {

// A catalogue is a short list; anything larger is not one.
constexpr std::uintmax_t kMaxCatalogueBytes = 1024u * 1024u;

// Only an absent type falls back to a sound effect. The match is exact, so "Music" with a capital
// gives nothing, and Parse then drops the entry instead of guessing its kind.
std::optional<SoundType> ParseType(const JSONNode& node) {
    if (node.IsAbsent()) {
        return SoundType::SoundEffect;
    }
    std::string text = node.AsString();
    if (text == "sound_effect") {
        return SoundType::SoundEffect;
    }
    if (text == "music") {
        return SoundType::Music;
    }
    return std::nullopt;
}

} // namespace

std::vector<SoundInfo> SoundCatalogue::Load(const DataPaths& paths, IAudio& audio,
                                            std::string_view relativePath) {
    if (!paths.HasAssets()) {
        Log::Error("[SoundCatalogue] There is no assets folder to read {} from; the game has no sounds",
                   relativePath);
        return {};
    }
    // A path that InAssets turns down ends in an empty list, with no message logged here.
    std::optional<std::filesystem::path> path = paths.InAssets(relativePath);
    if (!path) {
        return {};
    }
    std::optional<std::string> text = FileSystem::ReadText(*path, kMaxCatalogueBytes);
    if (!text) {
        Log::Error("[SoundCatalogue] Cannot read the sound catalogue {}; the game has no sounds",
                   path->string());
        return {};
    }
    // File names resolve against the folder the catalogue lies in, not the assets root: a
    // catalogue at "audio/list.json" naming "a.wav" means "audio/a.wav".
    return Parse(*text, path->parent_path(), audio);
}

std::vector<SoundInfo> SoundCatalogue::Parse(std::string_view text, const std::filesystem::path& folder,
                                             IAudio& audio) {
    JSONNode root;
    // The parse error is caught here, so malformed text costs the game its sounds but does not
    // stop the caller.
    try {
        root = JSONNode::Parse(text, kMaxCatalogueBytes);
    } catch (const JSONParseError& error) {
        Log::Error("[SoundCatalogue] The sound catalogue is not valid: {}", error.what());
        return {};
    }
    JSONNode sounds = root["sounds"];
    if (!sounds.IsArray()) {
        Log::Error("[SoundCatalogue] The sound catalogue has no \"sounds\" list");
        return {};
    }

    std::vector<SoundInfo> infos;
    // Clips already loaded during this call, keyed by the file text exactly as the entry spells
    // it; two spellings of one path would load two clips.
    std::map<std::string, AudioClipPtr> loaded;
    // Raised at the top of each pass, so entries skipped by a continue still count: the first
    // entry is 0, and the number in the log is the entry's position in the file.
    int index = -1;
    for (const JSONNode& entry : sounds.AsArray()) {
        ++index;
        SoundInfo info;
        info.id = entry["id"].AsString();
        if (info.id.empty()) {
            Log::Error("[SoundCatalogue] Sound {} has no id and is left out", index);
            continue;
        }
        std::optional<SoundType> type = ParseType(entry["type"]);
        if (!type) {
            Log::Error("[SoundCatalogue] Sound \"{}\" has the unknown type \"{}\" and is left out", info.id,
                       entry["type"].AsString());
            continue;
        }
        info.type = *type;
        info.playAndLoopOnStart = entry["play_and_loop_on_start"].AsBool();
        // An absent volume means full volume, not the silence a plain numeric read could give;
        // numbers outside the range are pulled in, so 1.7 becomes 1 and -0.2 becomes 0.
        info.clipVolume = entry["volume"].IsAbsent()
                              ? 1.0f
                              : std::clamp(static_cast<float>(entry["volume"].AsDouble()), 0.0f, 1.0f);

        std::string file = entry["file"].AsString();
        // This test has to come before the join below: with std::filesystem, an absolute
        // right-hand side of the / operator replaces the folder altogether.
        if (!DataPaths::IsSafeRelativePath(file)) {
            Log::Error("[SoundCatalogue] Sound \"{}\" names the file \"{}\", which is not a path inside the "
                       "assets; it is left out",
                       info.id, file);
            continue;
        }
        if (auto it = loaded.find(file); it != loaded.end()) {
            info.audioClip = it->second;
        } else {
            std::filesystem::path path = folder / file;
            if (!FileSystem::IsFile(path)) {
                Log::Error("[SoundCatalogue] The file {} of sound \"{}\" is missing; the sound is left out",
                           path.string(), info.id);
                continue;
            }
            info.audioClip = audio.LoadClip(path);
            if (info.audioClip == nullptr) {
                // The backend has said why.
                continue;
            }
            // Reached only with a loaded clip, so a file that failed is not remembered and a later
            // entry naming it tries again.
            loaded.emplace(file, info.audioClip);
        }
        infos.push_back(std::move(info));
    }
    return infos;
}

} // namespace Tovan
