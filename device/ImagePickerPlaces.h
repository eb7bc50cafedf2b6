// The two places the image picker offers the player: their pictures folder and their home folder.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace Tovan::Hueset {

struct ImagePickerPlaces {
    // Looks up an environment variable; empty means the process environment.
    using Environment = std::function<std::optional<std::string>(const std::string& name)>;

    std::filesystem::path picturesFolder;
    std::filesystem::path homeFolder;

    // Home is $HOME. The pictures folder is $XDG_PICTURES_DIR when it is set and absolute, else
    // the XDG_PICTURES_DIR line of ~/.config/user-dirs.dirs (or $XDG_CONFIG_HOME/user-dirs.dirs)
    // with "$HOME" expanded, else ~/Pictures. Without $HOME, home is "/".
    static ImagePickerPlaces Locate(const Environment& environment = {});
    // The folder the picker opens on: the pictures folder when it exists, else home.
    std::filesystem::path StartFolder() const;
};

} // namespace Tovan::Hueset
