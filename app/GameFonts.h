// The font library's settings for the game: fontconfig where the platform has it, and the files
// that hold each of the game's fonts for where it does not, so that the screens look the same.
#pragma once

#include "platform/text/FontLibrary.h"

#include <filesystem>

namespace Tovan::Hueset {

struct GameFonts {
    // Settings that find every font of GameLook by name: through fontconfig while `useFontconfig`,
    // otherwise by file, in `assetsFolder`/fonts first and then in the folders of Debian's font
    // packages (fonts-dejavu-core, fonts-font-awesome). The default font is DejaVu Sans in the
    // same folders.
    static FontLibrarySettings Settings(const std::filesystem::path& assetsFolder, bool useFontconfig = true);
};

} // namespace Tovan::Hueset
