// The enumerations the ads layer shares: an ad kind's state, the banner's position and size, and
// the player's consent, each with the name written into log lines.
#pragma once

#include <string_view>

namespace Tovan::Fieldkit {

enum class AdState { None = 0, Loading = 1, Loaded = 2, Showing = 3, Shown = 4, Wait = 5 };
enum class BannerPosition { Top = 0, TopLeft = 1, TopRight = 2, Bottom = 3, BottomLeft = 4, BottomRight = 5 };
enum class BannerSize { Banner = 0, MediumRectangle = 1, IABBanner = 2, Leaderboard = 3, Adaptive = 4 };
enum class ConsentType { Unknown = 0, Personalized = 1, NonPersonalized = 2 };

// The value's own name ("Loading", "TopLeft"); a value outside the enumeration gives "Unknown value".
std::string_view AdStateName(AdState state);
std::string_view BannerPositionName(BannerPosition position);
std::string_view ConsentTypeName(ConsentType consent);

} // namespace Tovan::Fieldkit
