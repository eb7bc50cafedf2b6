// Font names looked up through fontconfig, the desktop's index of installed fonts. Built only
// where the platform has fontconfig; the font library works without it.
#pragma once

#include "platform/text/SystemFontLookup.h"

#include <memory>

namespace Tovan {

class FontconfigLookup final : public ISystemFontLookup {
public:
    // Loads the fontconfig configuration and its fonts; null when there is none.
    static std::unique_ptr<FontconfigLookup> Load();
    ~FontconfigLookup() override;
    FontconfigLookup(const FontconfigLookup&) = delete;
    FontconfigLookup& operator=(const FontconfigLookup&) = delete;

    std::optional<std::string> RequestedFamily(const std::string& name) override;
    std::optional<SystemFontMatch> Match(const std::string& name) override;

private:
    // The fontconfig handle, kept out of this header.
    struct Config;
    explicit FontconfigLookup(std::unique_ptr<Config> config);

    std::unique_ptr<Config> config;
};

} // namespace Tovan
