// The platform's own index of installed fonts, asked for a font name: fontconfig on the desktop.
// A port without one has none, and the font library finds the game's fonts by file instead.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Tovan {

// A face in a font file: what a font name resolves to.
struct FontSource {
    std::string file;
    int faceIndex = 0;

    bool operator==(const FontSource&) const = default;
};

// The best installed face for a name, and the families that face belongs to.
struct SystemFontMatch {
    FontSource source;
    std::vector<std::string> families;
};

class ISystemFontLookup {
public:
    virtual ~ISystemFontLookup() = default;

    // The family a name asks for ("DejaVu Sans" of "DejaVu Sans:bold"); empty when it names none,
    // nothing when the name is not valid.
    virtual std::optional<std::string> RequestedFamily(const std::string& name) = 0;
    // The installed face that best fits a name; nothing when there is none.
    virtual std::optional<SystemFontMatch> Match(const std::string& name) = 0;
};

} // namespace Tovan
