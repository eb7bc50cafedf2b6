// One category of the picture library: its name, its picture files and, once the catalogue is
// built, the pictures made from them.
#pragma once

#include "picture/TextAsset.h"

#include <string>
#include <vector>

namespace Tovan::Hueset {

class PictureInformation;

// Configured before the catalogue is built (from the catalogue manifest); the build fills
// `PictureInfos`. A category may list a picture that another category lists too: both then show
// the same record.
struct CategoryInfo {
    // A stable name for the category in code and data, such as "animals"; never shown.
    std::string id;
    // The category's name as shown in the category list.
    std::string displayName;
    // The category's picture files, in display order.
    std::vector<TextAsset> pictureFiles;
    // Built by the catalogue: one picture per file, in file order. The records belong to the
    // catalogue that built this list and live as long as it does.
    std::vector<PictureInformation*> PictureInfos;
};

} // namespace Tovan::Hueset
