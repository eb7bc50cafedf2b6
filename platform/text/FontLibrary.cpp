// Names are resolved once and remembered, so text laid out every frame never waits on fontconfig,
// and a missing font is reported once rather than every frame.
//
// Sections: keys and fallback files; start-up; resolving names and files through fontconfig;
// matching; the default font; loading fonts.
#include "platform/text/FontLibrary.h"

#include "platform/core/Log.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>

namespace Tovan {

struct FontLibrary::Native {
    FT_Library freetype = nullptr;
    FcConfig* fontconfig = nullptr;

    ~Native() {
        if (fontconfig != nullptr) {
            FcConfigDestroy(fontconfig);
        }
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
    for (std::string_view extension : {".ttf", ".otf", ".ttc", ".otc"}) {
        if (name.size() > extension.size() &&
            FamilyKey(name.substr(name.size() - extension.size())) == extension) {
            return true;
        }
    }
    return false;
}

bool IsFile(const std::string& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

std::vector<std::string> BuiltInFallbackFiles() {
    std::vector<std::string> files;
#ifdef HUESET_SOURCE_ASSETS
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
    if (this->settings.fallbackFiles.empty()) {
        this->settings.fallbackFiles = BuiltInFallbackFiles();
    }
    if (FT_Error error = FT_Init_FreeType(&native->freetype); error != 0) {
        Log::Error("[FontLibrary] FreeType failed to start (error {}); no text will be drawn", error);
        native->freetype = nullptr;
    }
    if (!this->settings.useFontconfig) {
        return;
    }
    native->fontconfig = FcInitLoadConfigAndFonts();
    if (native->fontconfig == nullptr) {
        Log::Warning("[FontLibrary] fontconfig has no configuration; only font files can be used");
    }
}

FontLibrary::~FontLibrary() {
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
    if (auto known = resolved.find(name); known != resolved.end()) {
        return known->second;
    }
    std::optional<FontSource> source = LooksLikePath(name) ? ResolveFile(name) : ResolveName(name);
    resolved.emplace(std::string(name), source);
    return source;
}

std::optional<FontSource> FontLibrary::ResolveFile(std::string_view path) {
    const std::string file(path);
    if (IsFile(file)) {
        return FontSource{file, 0};
    }
    Log::Warning("[FontLibrary] Font file '{}' not found; using the default font", file);
    return DefaultSource();
}

std::optional<FontSource> FontLibrary::ResolveName(std::string_view name) {
    const std::string pattern(name);
    FcPattern* parsed = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (parsed == nullptr) {
        Log::Warning("[FontLibrary] '{}' is not a valid font name; using the default font", pattern);
        return DefaultSource();
    }
    std::string requestedFamily;
    if (FcChar8* family = nullptr; FcPatternGetString(parsed, FC_FAMILY, 0, &family) == FcResultMatch) {
        requestedFamily = reinterpret_cast<const char*>(family);
    }
    FcPatternDestroy(parsed);

    auto match = Match(pattern);
    if (!match) {
        Log::Warning("[FontLibrary] No installed font matches '{}'; using the default font", pattern);
        return DefaultSource();
    }
    const std::string wanted = FamilyKey(requestedFamily);
    const bool generic =
        std::find(GenericFamilies.begin(), GenericFamilies.end(), requestedFamily) != GenericFamilies.end();
    const auto& families = match->second;
    const bool found = wanted.empty() || generic ||
                       std::any_of(families.begin(), families.end(),
                                   [&](const std::string& family) { return FamilyKey(family) == wanted; });
    if (!found) {
        Log::Warning("[FontLibrary] No installed font has the family '{}'; using the default font",
                     requestedFamily);
        return DefaultSource();
    }
    return match->first;
}

std::optional<std::pair<FontSource, std::vector<std::string>>>
FontLibrary::Match(const std::string& pattern) {
    if (native->fontconfig == nullptr) {
        return std::nullopt;
    }
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(pattern.c_str()));
    if (query == nullptr) {
        return std::nullopt;
    }
    FcConfigSubstitute(native->fontconfig, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(native->fontconfig, query, &result);
    FcPatternDestroy(query);
    if (match == nullptr) {
        return std::nullopt;
    }

    std::optional<std::pair<FontSource, std::vector<std::string>>> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::vector<std::string> families;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
        found.emplace(FontSource{reinterpret_cast<const char*>(file), index}, std::move(families));
    }
    FcPatternDestroy(match);
    return found;
}

std::optional<FontSource> FontLibrary::DefaultSource() {
    if (defaultSource) {
        return *defaultSource;
    }
    if (auto match = Match(settings.defaultFont); match && IsFile(match->first.file)) {
        defaultSource = match->first;
        return *defaultSource;
    }
    for (const std::string& file : settings.fallbackFiles) {
        if (IsFile(file)) {
            defaultSource = FontSource{file, 0};
            return *defaultSource;
        }
    }
    Log::Error("[FontLibrary] No default font: fontconfig has no '{}' and none of {} fallback files exists",
               settings.defaultFont, settings.fallbackFiles.size());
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
    if (pixelSize < 1 || pixelSize > MaxPixelSize) {
        Log::Warning("[FontLibrary] GetFont: pixel size {} clamped to 1..{}", pixelSize, MaxPixelSize);
        pixelSize = std::clamp(pixelSize, 1, MaxPixelSize);
    }
    const std::tuple<std::string_view, int, int> lookup{source.file, source.faceIndex, pixelSize};
    if (auto loaded = fonts.find(lookup); loaded != fonts.end()) {
        return loaded->second.get();
    }
    if (auto substitute = substitutes.find(lookup); substitute != substitutes.end()) {
        return substitute->second;
    }
    if (!IsReady()) {
        return nullptr;
    }
    FontKey key{source.file, source.faceIndex, pixelSize};
    if (std::unique_ptr<Font> font =
            Font::Load(native->freetype, source.file, source.faceIndex, pixelSize, atlas)) {
        return fonts.emplace(std::move(key), std::move(font)).first->second.get();
    }

    // The failure was logged by the loader; remember the stand-in so it is not retried every frame.
    Font* standIn = nullptr;
    if (std::optional<FontSource> fallback = DefaultSource(); fallback && !(*fallback == source)) {
        standIn = GetFont(*fallback, pixelSize);
    }
    substitutes.emplace(std::move(key), standIn);
    return standIn;
}

} // namespace Tovan
