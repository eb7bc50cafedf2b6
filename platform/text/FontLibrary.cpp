// Names are resolved once and remembered, so text laid out every frame never waits on fontconfig,
// and a missing font is reported once rather than every frame.
//
// Sections: keys and fallback files; start-up; resolving names and files, through fontconfig or
// by file; the default font; loading fonts.
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"

#ifdef HUESET_FONTCONFIG
#include "platform/text/fontconfig/FontconfigLookup.h"
#endif

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace Tovan {

// Turns a font name or a file path plus a pixel size into a loaded font. A request is first
// resolved to a file and face index, then loaded through FreeType with the shared atlas. Both
// steps store their answers, failures included, so a repeated request ends in a map lookup.
// Unknown names, missing files and faces that will not load end at the same cached default font,
// and a null font is left for when that fails too. Loaded fonts depend on the FreeType handle held
// here, so they must be gone before it is released.
struct FontLibrary::Native {
    FT_Library freetype = nullptr;
    // Null without fontconfig: names are then found by file.
    std::unique_ptr<ISystemFontLookup> fontconfig;

    ~Native() {
        if (freetype != nullptr) {
            FT_Done_FreeType(freetype);
        }
    }
};

namespace {

// Fontconfig names that stand for a kind of font rather than a family; any match satisfies them.
constexpr std::array<std::string_view, 10> GenericFamilies = {
    "sans-serif", "sans", "serif", "monospace", "mono", "system-ui", "cursive", "fantasy", "emoji", "math"};

// Fontconfig compares family names ignoring case and blanks; so do we.
std::string FamilyKey(std::string_view family) {
    // Gives "dejavusans" for "DejaVu Sans". Only the space character is dropped; hyphens, colons
    // and tabs stay. The cast to unsigned char is needed because std::tolower is undefined for
    // negative values, which UTF-8 bytes can be where char is signed.
    std::string key;
    for (char c : family) {
        if (c != ' ') {
            key += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
    }
    return key;
}

bool LooksLikePath(std::string_view name) {
    if (name.find('/') != std::string_view::npos) {
        return true;
    }
    // The name must be longer than the extension, so a bare ".ttf" is still looked up as a name.
    // FamilyKey lower-cases the tail, so "Title.TTF" counts as a path.
    for (std::string_view extension : {".ttf", ".otf", ".ttc", ".otc"}) {
        if (name.size() > extension.size() &&
            FamilyKey(name.substr(name.size() - extension.size())) == extension) {
            return true;
        }
    }
    return false;
}

bool IsFile(const std::string& path) {
    // The error_code overload makes an unreadable or malformed path count as "not a file" instead
    // of throwing.
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> BuiltInFallbackFiles() {
    std::vector<std::string> files;
#ifdef HUESET_SOURCE_ASSETS
    // The macro must expand to a string literal, since it is joined to the path by literal
    // concatenation.
    files.emplace_back(HUESET_SOURCE_ASSETS "/fonts/DejaVuSans.ttf");
#endif
#ifdef HUESET_INSTALLED_ASSETS
    files.emplace_back(HUESET_INSTALLED_ASSETS "/fonts/DejaVuSans.ttf");
#endif
    files.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    return files;
}

} // namespace

FontLibrary::FontLibrary(FontLibrarySettings settings)
    : settings(std::move(settings)), native(std::make_unique<Native>()), atlas(this->settings.atlasPageSize) {
    // A caller's list replaces the built-in one; the two are not merged. The this-> matters here:
    // the plain name is the parameter, which has already been moved from.
    if (this->settings.fallbackFiles.empty()) {
        this->settings.fallbackFiles = BuiltInFallbackFiles();
    }
    if (FT_Error error = FT_Init_FreeType(&native->freetype); error != 0) {
        Log::Error("[FontLibrary] FreeType failed to start (error {}); no text will be drawn", error);
        // IsReady and the Native destructor both test for null. Names can still be resolved in
        // this state; only loading is off.
        native->freetype = nullptr;
    }
    // Leaving the lookup null is what sends ResolveName to the table of font files.
    if (!this->settings.useFontconfig) {
        return;
    }
#ifdef HUESET_FONTCONFIG
    native->fontconfig = FontconfigLookup::Load();
    if (native->fontconfig == nullptr) {
        Log::Warning("[FontLibrary] fontconfig has no configuration; only font files can be used");
    }
#endif
}

FontLibrary::~FontLibrary() {
    // Substitutes hold raw pointers to fonts owned by the other map, so they go first. Both maps
    // are emptied while the atlas and FreeType are still alive.
    substitutes.clear();
    fonts.clear();
}

bool FontLibrary::IsReady() const {
    return native->freetype != nullptr;
}

std::optional<FontSource> FontLibrary::Resolve(std::string_view name) {
    if (name.empty()) {
        return DefaultSource();
    }
    // The remembered value may itself be nullopt, so a name that failed is not searched again,
    // even if its file appears later.
    if (auto known = resolved.find(name); known != resolved.end()) {
        return known->second;
    }
    std::optional<FontSource> source = LooksLikePath(name) ? ResolveFile(name) : ResolveName(name);
    // What is stored is the final answer, after any fall back to the default. That keeps the
    // helpers' warnings to one per spelling; "DejaVu Sans" and "dejavu sans" are separate keys
    // here.
    resolved.emplace(std::string(name), source);
    return source;
}

std::optional<FontSource> FontLibrary::ResolveFile(std::string_view path) {
    const std::string file(path);
    if (IsFile(file)) {
        // A path has no way to name a later face of a collection, so the first one is taken.
        return FontSource{file, 0};
    }
    Log::Warning("[FontLibrary] Font file '{}' not found; using the default font", file);
    return DefaultSource();
}

std::optional<FontSource> FontLibrary::ResolveName(std::string_view name) {
    const std::string pattern(name);
    return native->fontconfig ? ResolveThroughFontconfig(pattern) : ResolveByFile(pattern);
}

std::optional<FontSource> FontLibrary::ResolveThroughFontconfig(const std::string& pattern) {
    // Nothing means the name is invalid, while an empty string means it is valid but asks for no
    // family. Only the first is refused here.
    const std::optional<std::string> requestedFamily = native->fontconfig->RequestedFamily(pattern);
    if (!requestedFamily) {
        Log::Warning("[FontLibrary] '{}' is not a valid font name; using the default font", pattern);
        return DefaultSource();
    }
    std::optional<SystemFontMatch> match = native->fontconfig->Match(pattern);
    if (!match) {
        Log::Warning("[FontLibrary] No installed font matches '{}'; using the default font", pattern);
        return DefaultSource();
    }
    const std::string wanted = FamilyKey(*requestedFamily);
    const bool generic =
        std::find(GenericFamilies.begin(), GenericFamilies.end(), *requestedFamily) != GenericFamilies.end();
    const auto& families = match->families;
    // A match is a best fit and may belong to another family, so its families are checked. A
    // request for "Foo" answered by a face of "DejaVu Sans" is rejected, while a name without a
    // family, or a generic one, accepts what came back.
    const bool found = wanted.empty() || generic ||
                       std::any_of(families.begin(), families.end(),
                                   [&](const std::string& family) { return FamilyKey(family) == wanted; });
    if (!found) {
        Log::Warning("[FontLibrary] No installed font has the family '{}'; using the default font",
                     *requestedFamily);
        return DefaultSource();
    }
    return match->source;
}

std::optional<FontSource> FontLibrary::ResolveByFile(const std::string& name) {
    const std::string key = FamilyKey(name);
    // The whole name is compared, style included: "DejaVu Sans:bold" needs an entry with the key
    // "dejavusans:bold". Each matching entry is tried in all folders before the next entry, so
    // table order outranks folder order.
    for (const FontFile& font : settings.fontFiles) {
        if (FamilyKey(font.name) != key) {
            continue;
        }
        for (const std::string& folder : settings.fontFolders) {
            const std::string file = (std::filesystem::path(folder) / font.file).string();
            if (IsFile(file)) {
                return FontSource{file, 0};
            }
        }
    }
    Log::Warning("[FontLibrary] No font file for '{}' in the font folders; using the default font", name);
    return DefaultSource();
}

std::optional<FontSource> FontLibrary::DefaultSource() {
    // The outer optional tells whether the search has run; the inner one holds its answer, which
    // may be none.
    if (defaultSource) {
        return *defaultSource;
    }
    if (native->fontconfig) {
        // Asks fontconfig directly, because Resolve falls back to this method and would recurse. A
        // match whose file is not there moves on to the fallback files.
        if (auto match = native->fontconfig->Match(settings.defaultFont);
            match && IsFile(match->source.file)) {
            defaultSource = match->source;
            return *defaultSource;
        }
    }
    for (const std::string& file : settings.fallbackFiles) {
        if (IsFile(file)) {
            defaultSource = FontSource{file, 0};
            return *defaultSource;
        }
    }
    Log::Error("[FontLibrary] No default font: fontconfig has no '{}' and none of {} fallback files exists",
               settings.defaultFont, settings.fallbackFiles.size());
    // Stores "searched, found nothing". Assigning nullopt would clear the outer optional instead,
    // and each later call would search and log again.
    defaultSource.emplace(std::nullopt);
    return std::nullopt;
}

Font* FontLibrary::GetFont(std::string_view name, int pixelSize) {
    std::optional<FontSource> source = Resolve(name);
    if (!source) {
        return nullptr;
    }
    return GetFont(*source, pixelSize);
}

Font* FontLibrary::GetFont(const FontSource& source, int pixelSize) {
    // Clamped before the lookups, so sizes 0 and 1 share one cache entry.
    if (pixelSize < 1 || pixelSize > MaxPixelSize) {
        Log::Warning("[FontLibrary] GetFont: pixel size {} clamped to 1..{}", pixelSize, MaxPixelSize);
        pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    }
    const std::tuple<std::string_view, int, int> lookup{source.file, source.faceIndex, pixelSize};
    if (auto loaded = fonts.find(lookup); loaded != fonts.end()) {
        return loaded->second.get();
    }
    // A null found here is an answer too: neither this face nor the default could be loaded.
    if (auto substitute = substitutes.find(lookup); substitute != substitutes.end()) {
        return substitute->second;
    }
    // Returns before anything is stored, so substitutes holds only faces that a load was really
    // tried for.
    if (!IsReady()) {
        return nullptr;
    }
    FontKey key{source.file, source.faceIndex, pixelSize};
    if (std::unique_ptr<Font> font =
            Font::Load(native->freetype, source.file, source.faceIndex, pixelSize, atlas)) {
        // The map owns the font through a pointer, so the address handed out stays valid as more
        // fonts are added.
        return fonts.emplace(std::move(key), std::move(font)).first->second.get();
    }

    // The failure was logged by the loader; remember the stand-in so it is not retried every frame.
    Font* standIn = nullptr;
    // The comparison ends the recursion. The nested call asks for the default face itself; if that
    // fails too, its fallback equals its source and it stores null.
    if (std::optional<FontSource> fallback = DefaultSource(); fallback && !(*fallback == source)) {
        standIn = GetFont(*fallback, pixelSize);
    }
    substitutes.emplace(std::move(key), standIn);
    return standIn;
}

} // namespace Tovan
