// The player's own pictures folder on a Linux desktop, with a folder of the game's inside it, where
// saved pictures go: found the way desktops agree on, kept writable, and filled without ever
// replacing a picture saved before.
#pragma once

#include "platform/files/DataPaths.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

namespace Tovan::Hueset {

class DesktopPicturesFolder {
public:
    // The game's folder inside the player's pictures folder.
    static constexpr const char* GameFolderName = "Hueset";
    // The most names tried for one picture (" (2)" up to " (999)") before saving gives up.
    static constexpr int MaxNumberedNames = 999;

    // Saves into `folder` as it is.
    explicit DesktopPicturesFolder(std::filesystem::path folder, std::filesystem::path homeFolder = {});

    // <pictures>/Hueset, where <pictures> is PlayersPicturesFolder. Nothing is created on disk.
    static DesktopPicturesFolder Resolve(const DataPathsSources& sources = {});
    // The player's pictures folder: $XDG_PICTURES_DIR (absolute values only), else the
    // XDG_PICTURES_DIR line of the user-dirs file ($XDG_CONFIG_HOME/user-dirs.dirs, else
    // ~/.config/user-dirs.dirs), else ~/Pictures, with `home` as the home folder. Only the
    // environment of `sources` is read. The image picker opens here, and saves go below it.
    static std::filesystem::path PlayersPicturesFolder(const DataPathsSources& sources,
                                                       const std::filesystem::path& home);
    // The pictures folder that the user-dirs file text names, "$HOME/" spelled out with `home`;
    // nothing when it names none, a relative one, or the home folder itself (which means none).
    static std::optional<std::filesystem::path> PicturesFolderInUserDirs(const std::string& userDirsText,
                                                                         const std::filesystem::path& home);

    const std::filesystem::path& Folder() const { return folder; }
    // The folder as a player would write it: "~/Pictures/Hueset" inside the home folder, the full
    // path elsewhere.
    std::string PlaceForPlayer() const;

    // Creates the folder when it is missing. True when it is there and this process may write
    // in it; asked afresh on every call.
    bool IsWritable() const;

    // "<title> <YYYY-MM-DD HH.MM.SS><extension>" for the local time `when`; slashes in the title
    // become dashes and an empty title is the game folder's name.
    static std::string FileNameFor(const std::string& title, const std::tm& when,
                                   const std::string& extension = ".png");
    // The machine's local date and time now, which saved files are named after.
    static std::tm LocalNow();
    // Writes a copy of the file at `source` into the folder under FileNameFor with the source's
    // extension (".png" when it has none), or, when a file of
    // that name is there already, under the first free "<name> (2).png", "(3)" and so on. An
    // earlier file is never replaced, even by another save racing this one. Returns the path
    // written; nothing, with a log line, when the source cannot be read or no copy could be written
    // (a partly written copy is removed).
    std::optional<std::filesystem::path> SaveCopy(const std::filesystem::path& source,
                                                  const std::string& title, const std::tm& when) const;

private:
    std::filesystem::path folder;
    std::filesystem::path homeFolder;
};

} // namespace Tovan::Hueset
