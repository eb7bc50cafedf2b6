// Fuzz target: the catalogue manifest reader and the caps and path checks it promises.
#include "FuzzInput.h"
#include "picture/CatalogueManifest.h"

#include <cstdlib>
#include <set>

using namespace Tovan;
using namespace Tovan::Hueset;

// Feeds arbitrary bytes to the manifest parser and aborts when an accepted manifest breaks one of
// its limits, so a crash marks a broken promise while a rejected input ends as a normal run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Fuzz::QuietLog();
    std::optional<CatalogueManifest> manifest = CatalogueManifest::Parse(Fuzz::AsText(data, size));
    if (!manifest) {
        return 0;
    }
    if (manifest->Categories().size() > CatalogueManifest::MaxCategories) {
        std::abort();
    }
    std::set<std::string> ids;
    for (const CatalogueManifest::Category& category : manifest->Categories()) {
        // insert(...).second is false when the id is already in the set, so a second category with
        // the same id aborts as well.
        if (!CatalogueManifest::IsValidCategoryId(category.id) || !ids.insert(category.id).second ||
            category.displayName.empty() ||
            category.displayName.size() > CatalogueManifest::MaxDisplayNameLength ||
            category.pictureFiles.size() > CatalogueManifest::MaxPicturesPerCategory) {
            std::abort();
        }
        for (const std::string& path : category.pictureFiles) {
            if (!CatalogueManifest::IsValidPicturePath(path)) {
                std::abort();
            }
        }
    }
    return 0;
}
