// The game's fonts by name and by file.
#include "app/GameFonts.h"

#include "app/GameLook.h"

namespace Tovan::Hueset {

FontLibrarySettings GameFonts::Settings(const std::filesystem::path& assetsFolder, bool useFontconfig) {
    FontLibrarySettings settings;
    settings.useFontconfig = useFontconfig;
    // The files fontconfig picks for these names on a desktop with Debian's fonts.
    settings.fontFiles = {
        {GameLook::kFont, "DejaVuSans.ttf"},
        {GameLook::kBoldFont, "DejaVuSans-Bold.ttf"},
        {GameLook::kMonoFont, "DejaVuSansMono.ttf"},
        {GameLook::kIconFont, "FontAwesome.otf"},
    };
    settings.fontFolders = {
        (assetsFolder / "fonts").string(),
        "/usr/share/fonts/truetype/dejavu",
        "/usr/share/fonts/opentype/font-awesome",
    };
    settings.fallbackFiles = {
        (assetsFolder / "fonts" / "DejaVuSans.ttf").string(),
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    };
    return settings;
}

} // namespace Tovan::Hueset
