// The names of the ads layer's enumerations, as log lines write them.
#include "ads/AdTypes.h"

namespace Tovan::Fieldkit {

// Turns ad states, banner positions and consent values into fixed text. Each function returns a
// view of a string literal, so the result stays valid for the whole run and a caller may keep it
// without copying.
std::string_view AdStateName(AdState state) {
    switch (state) {
    case AdState::None:
        return "None";
    case AdState::Loading:
        return "Loading";
    case AdState::Loaded:
        return "Loaded";
    case AdState::Showing:
        return "Showing";
    case AdState::Shown:
        return "Shown";
    case AdState::Wait:
        return "Wait";
    }
    // Reached when a number cast to the enumeration matches no case, such as 6 for AdState.
    return "Unknown value";
}

std::string_view BannerPositionName(BannerPosition position) {
    switch (position) {
    case BannerPosition::Top:
        return "Top";
    case BannerPosition::TopLeft:
        return "TopLeft";
    case BannerPosition::TopRight:
        return "TopRight";
    case BannerPosition::Bottom:
        return "Bottom";
    case BannerPosition::BottomLeft:
        return "BottomLeft";
    case BannerPosition::BottomRight:
        return "BottomRight";
    }
    return "Unknown value";
}

std::string_view ConsentTypeName(ConsentType consent) {
    switch (consent) {
    case ConsentType::Unknown:
        return "Unknown";
    case ConsentType::Personalized:
        return "Personalized";
    case ConsentType::NonPersonalized:
        return "NonPersonalized";
    }
    // Kept different from "Unknown", which is the proper name of ConsentType::Unknown, so a log
    // line tells an invalid number from a consent not yet given.
    return "Unknown value";
}

} // namespace Tovan::Fieldkit
