// Reads the sound catalogue, a JSON file of the assets that names each sound, its file, its kind and
// its volume, and loads the clips through the audio backend:
//     {"sounds": [{"id": "button_click", "file": "sounds/button_click.wav",
//                  "type": "sound_effect", "volume": 0.7},
//                 {"id": "music", "file": "sounds/background_music.wav", "type": "music",
//                  "volume": 0.45, "play_and_loop_on_start": true}]}
// "type" is "sound_effect" (the default) or "music"; "volume" defaults to 1, clamped to 0..1.
#pragma once

#include "persistence/SoundInfo.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace Tovan {

class DataPaths;
class IAudio;

class SoundCatalogue {
public:
    // Where the game's catalogue lies inside the assets folder.
    static constexpr std::string_view DefaultPath = "sound_catalogue.json";

    // The entries of the catalogue at `relativePath` inside the assets folder, in file order. An
    // unreadable or malformed catalogue gives none, with an error.
    static std::vector<SoundInfo> Load(const DataPaths& paths, IAudio& audio,
                                       std::string_view relativePath = DefaultPath);
    // The entries of a catalogue text whose file names are relative to `folder`. An entry without an
    // id, with an unknown type, or whose file is unsafe, missing or cannot be loaded is left out with
    // an error naming it; the others stay. Entries naming one file share one clip.
    static std::vector<SoundInfo> Parse(std::string_view text, const std::filesystem::path& folder,
                                        IAudio& audio);
};

} // namespace Tovan
