// The app's fonts: finds font files by name through fontconfig, or without it through a table of
// names and files (or takes a file path), loads them with FreeType, keeps every loaded size, and
// owns the glyph atlas that all of them draw into.
// Made once by the app and handed to whatever draws text; it is not thread-safe.
#pragma once

#include "platform/text/Font.h"
#include "platform/text/GlyphAtlas.h"
#include "platform/text/SystemFontLookup.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Tovan {

// A font name and a file that holds it, for finding fonts without fontconfig.
struct FontFile {
    // As the game names the font ("DejaVu Sans:bold"); compared ignoring case and blanks.
    std::string name;
    // A file name, looked for in each of the font folders.
    std::string file;
};

struct FontLibrarySettings {
    // Side of each square atlas page in pixels.
    int atlasPageSize = 1024;
    // Whether names are looked up through fontconfig; off where the platform has no font
    // configuration (phones, the browser), and of no effect in a build without fontconfig. Without
    // it names are found through fontFiles, and any other name gives the default font.
    bool useFontconfig = true;
    // The fonts that can be found by name without fontconfig; a name may have several files,
    // tried in order.
    std::vector<FontFile> fontFiles;
    // The folders that fontFiles are looked for in, in order.
    std::vector<std::string> fontFolders;
    // Fontconfig name of the font that stands in for a missing one.
    std::string defaultFont = "sans-serif";
    // Files tried in order when fontconfig cannot supply the default font (a platform without
    // fontconfig data); empty means the game's bundled fonts, then the system's DejaVu Sans.
    std::vector<std::string> fallbackFiles;
};

class FontLibrary {
public:
    // Pixel sizes are clamped to 1..MaxPixelSize.
    static constexpr int MaxPixelSize = 1024;

    // Starts FreeType and loads the fontconfig configuration; a failure of either is logged and
    // leaves the library usable with whatever still works (see IsReady).
    explicit FontLibrary(FontLibrarySettings settings = {});
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // Whether FreeType started; when it did not, every font request returns null.
    bool IsReady() const;

    // Resolves a fontconfig name ("DejaVu Sans", "DejaVu Sans:bold", "FontAwesome:style=Regular")
    // or a font file path (anything with a '/' in it); empty means the default font. Without
    // fontconfig a name is found through the settings' font files. A family that no installed font
    // has, or a file that does not exist, logs a warning once and resolves to the default font. Returns
    // nullopt, and logs, only when not even the default font can be found.
    std::optional<FontSource> Resolve(std::string_view name);
    // The face that stands in for missing fonts; nullopt, logged once, when there is none at all.
    std::optional<FontSource> DefaultSource();

    // The font for a name (as Resolve takes it) at a pixel size, loaded on first use and cached for
    // the library's life. A face that FreeType cannot load logs once and gives the default font at
    // that size. Returns null only when no font can be loaded at all.
    Font* GetFont(std::string_view name, int pixelSize);
    Font* GetFont(const FontSource& source, int pixelSize);

    // The atlas shared by every font of this library.
    GlyphAtlas& Atlas() { return atlas; }
    const GlyphAtlas& Atlas() const { return atlas; }
    // How many distinct (face, size) fonts are loaded.
    int LoadedFontCount() const { return static_cast<int>(fonts.size()); }

private:
    using FontKey = std::tuple<std::string, int, int>;
    // Lets lookups by string_view skip building a std::string; text is laid out every frame.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
    };

    std::optional<FontSource> ResolveFile(std::string_view path);
    std::optional<FontSource> ResolveName(std::string_view name);
    std::optional<FontSource> ResolveThroughFontconfig(const std::string& pattern);
    std::optional<FontSource> ResolveByFile(const std::string& name);

    // The FreeType handle and the system's font index, kept out of this header.
    struct Native;

    FontLibrarySettings settings;
    std::unique_ptr<Native> native;
    GlyphAtlas atlas;
    std::unordered_map<std::string, std::optional<FontSource>, NameHash, std::equal_to<>> resolved;
    std::optional<std::optional<FontSource>> defaultSource;
    // Fonts refer to the atlas and to FreeType, so they are declared after both and go first.
    std::map<FontKey, std::unique_ptr<Font>, std::less<>> fonts;
    // Faces that failed to load, and the font that stands in for each.
    std::map<FontKey, Font*, std::less<>> substitutes;
};

} // namespace Tovan
