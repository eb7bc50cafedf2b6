// The catalogue manifest: which categories the game ships, their display names and their picture
// files, read from a JSON file beside the built-in pictures.
#pragma once

#include "picture/CategoryInfo.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Tovan::Hueset {

// The file looks like
//
//     {"categories": [
//         {"id": "animals", "displayName": "Animals", "pictureFiles": ["animals/cat.csv", ...]},
//         ...]}
//
// Picture paths are relative to the manifest's folder and may not leave it; one file may appear in
// several categories, which then share its picture. Keys the game does not know are ignored, so
// the tools may add their own. Everything read is capped, so a damaged file costs a log line, not
// the memory of the device.
class CatalogueManifest {
public:
    // Where the manifest lies inside the assets folder, and the folder its paths are relative to.
    static constexpr std::string_view PicturesFolderName = "pictures";
    static constexpr std::string_view FileName = "catalogue.json";

    // Caps on what a manifest may hold.
    static constexpr std::uintmax_t MaxManifestBytes = 1024u * 1024u;
    static constexpr std::size_t MaxCategories = 256;
    static constexpr std::size_t MaxPicturesPerCategory = 4096;
    static constexpr std::size_t MaxIdLength = 64;
    static constexpr std::size_t MaxDisplayNameLength = 128;

    // One category as the manifest lists it.
    struct Category {
        std::string id;
        std::string displayName;
        // Paths relative to the manifest's folder, in display order.
        std::vector<std::string> pictureFiles;
    };

    // Reads a manifest text. Nothing, with an error logged, when the text is not JSON, is too
    // large or has no "categories" array. A category without a fitting id or display name, or
    // with a repeated id, is left out with an error; so is a picture path that is not a relative
    // ".csv" path inside the folder, and whatever lies beyond the caps.
    static std::optional<CatalogueManifest> Parse(std::string_view text);
    // Reads `picturesFolder`/catalogue.json; fails as Parse does, or when the file cannot be read.
    static std::optional<CatalogueManifest> Load(const std::filesystem::path& picturesFolder);
    // The pictures folder inside an assets folder.
    static std::filesystem::path PicturesFolderIn(const std::filesystem::path& assetsFolder);

    // The categories in manifest order.
    const std::vector<Category>& Categories() const { return categories; }

    // The categories as the catalogue takes them, with the text of every picture file read from
    // `picturesFolder`. A file that cannot be read is logged and kept in its category without
    // text, saying why (TextAsset::readError), so that its picture shows as one that cannot be
    // opened; a file listed several times is read once.
    std::vector<CategoryInfo> LoadCategoryInfos(const std::filesystem::path& picturesFolder) const;

    // Whether a category id is 1 to MaxIdLength lower-case letters, digits and underscores.
    static bool IsValidCategoryId(std::string_view id);
    // Whether a picture path is relative, stays inside its folder, uses '/' only and ends in ".csv".
    static bool IsValidPicturePath(std::string_view path);

private:
    std::vector<Category> categories;
};

} // namespace Tovan::Hueset
