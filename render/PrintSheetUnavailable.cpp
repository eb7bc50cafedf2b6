// The printable sheet of a build without cairo (the browser's): there is none, and the player is
// told so by the popup that asked.
#include "platform/core/Log.h"
#include "render/PrintSheet.h"

namespace Tovan::Hueset {

bool PrintSheet::IsAvailable() {
    return false;
}

std::optional<std::vector<std::uint8_t>> PrintSheet::Make(const PictureInformation& picture) {
    Log::Warning("[PrintSheet] Make: printable sheets are not part of this build; there is no sheet of {}",
                 picture.Id());
    return std::nullopt;
}

} // namespace Tovan::Hueset
