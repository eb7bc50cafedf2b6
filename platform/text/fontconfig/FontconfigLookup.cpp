// Font names through fontconfig: the parsed name's family, and fontconfig's best match with the
// families it belongs to.
#include "platform/text/fontconfig/FontconfigLookup.h"

#include <fontconfig/fontconfig.h>

namespace Tovan {

// Answers font-name queries from a fontconfig configuration that Load creates and the lookup
// object owns. RequestedFamily only parses the name, while Match runs it through substitution and
// returns the nearest installed font, which may be of a different family; its list of families
// lets a caller compare the two. Strings are copied out of each pattern before the pattern is
// destroyed, since fontconfig keeps ownership of them.
struct FontconfigLookup::Config {
    FcConfig* handle = nullptr;

    ~Config() {
        // The handle is still null when Load gives up, and the Config is destroyed then too.
        if (handle != nullptr) {
            FcConfigDestroy(handle);
        }
    }
};

std::unique_ptr<FontconfigLookup> FontconfigLookup::Load() {
    auto config = std::make_unique<Config>();
    config->handle = FcInitLoadConfigAndFonts();
    if (config->handle == nullptr) {
        return nullptr;
    }
    // make_unique cannot reach the private constructor, hence the plain new.
    return std::unique_ptr<FontconfigLookup>(new FontconfigLookup(std::move(config)));
}

FontconfigLookup::FontconfigLookup(std::unique_ptr<Config> config) : config(std::move(config)) {}

// Defined here because unique_ptr needs the complete Config to delete it.
FontconfigLookup::~FontconfigLookup() = default;

std::optional<std::string> FontconfigLookup::RequestedFamily(const std::string& name) {
    FcPattern* parsed = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (parsed == nullptr) {
        return std::nullopt;
    }
    std::string requestedFamily;
    // A name without a family, such as ":bold", gives an empty string, not nullopt.
    if (FcChar8* family = nullptr; FcPatternGetString(parsed, FC_FAMILY, 0, &family) == FcResultMatch) {
        requestedFamily = reinterpret_cast<const char*>(family);
    }
    FcPatternDestroy(parsed);
    return requestedFamily;
}

std::optional<SystemFontMatch> FontconfigLookup::Match(const std::string& name) {
    FcPattern* query = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
    if (query == nullptr) {
        return std::nullopt;
    }
    // FcFontMatch expects both substitutions to have been applied to the query first.
    FcConfigSubstitute(config->handle, query, FcMatchPattern);
    FcDefaultSubstitute(query);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config->handle, query, &result);
    FcPatternDestroy(query);
    if (match == nullptr) {
        return std::nullopt;
    }

    std::optional<SystemFontMatch> found;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch) {
        int index = 0;
        FcPatternGetInteger(match, FC_INDEX, 0, &index);
        std::vector<std::string> families;
        FcChar8* family = nullptr;
        for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &family) == FcResultMatch; ++i) {
            families.emplace_back(reinterpret_cast<const char*>(family));
        }
        found = SystemFontMatch{FontSource{reinterpret_cast<const char*>(file), index}, std::move(families)};
    }
    FcPatternDestroy(match);
    return found;
}

} // namespace Tovan
