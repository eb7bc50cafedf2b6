// Reading the catalogue manifest and the picture files it names.
#include "picture/CatalogueManifest.h"

#include "picture/PictureCatalogue.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"

#include <algorithm>
#include <map>
#include <set>

namespace Tovan::Hueset {

namespace {

// Turns the manifest's JSON text into checked categories, and those into category infos that carry
// the text of their picture files. Load reads the file and passes it to Parse, which gives up only
// when the whole text is unusable and otherwise drops single categories or paths with a logged
// error. LoadCategoryInfos then works on what Parse accepted, so the paths it joins to the folder
// have already passed IsValidPicturePath if the manifest came from Parse. It must be given the
// folder the manifest was read from, since the paths are relative to it.
bool IsControlOrEmpty(std::string_view text) {
    // The cast keeps the bytes of non-ASCII UTF-8 letters, which are negative where char is
    // signed, from counting as below 0x20.
    return text.empty() || std::any_of(text.begin(), text.end(), [](char c) {
               return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
           });
}

} // namespace

bool CatalogueManifest::IsValidCategoryId(std::string_view id) {
    if (id.empty() || id.size() > MaxIdLength) {
        return false;
    }
    return std::all_of(id.begin(), id.end(),
                       [](char c) { return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_'; });
}

bool CatalogueManifest::IsValidPicturePath(std::string_view path) {
    constexpr std::string_view extension = ".csv";
    // The size test wants at least one character before the extension: ".csv" alone is refused,
    // "a.csv" passes.
    if (path.size() <= extension.size() || !path.ends_with(extension) || IsControlOrEmpty(path)) {
        return false;
    }
    // A backslash is a separator on some platforms and a name character on others; refusing it keeps
    // a manifest meaning the same everywhere.
    if (path.find('\\') != std::string_view::npos || path.front() == '/') {
        return false;
    }
    return DataPaths::IsSafeRelativePath(path);
}

std::optional<CatalogueManifest> CatalogueManifest::Parse(std::string_view text) {
    JSONNode root;
    try {
        root = JSONNode::Parse(text, MaxManifestBytes);
    } catch (const JSONParseError& error) {
        Log::Error("[CatalogueManifest] Parse: The manifest is not readable: {}", error.what());
        return std::nullopt;
    }
    JSONNode categoryNodes = root["categories"];
    if (!categoryNodes.IsArray()) {
        Log::Error("[CatalogueManifest] Parse: The manifest has no \"categories\" list.");
        return std::nullopt;
    }

    CatalogueManifest manifest;
    std::set<std::string, std::less<>> ids;
    std::vector<JSONNode> nodes = categoryNodes.AsArray();
    // The cap counts listed categories, not accepted ones, because the list is cut before any is
    // checked. With 300 listed and 10 of the first 256 refused, 246 remain and none of the last 44
    // moves up. The log line comes before the resize so that it can give the full count.
    if (nodes.size() > MaxCategories) {
        Log::Error("[CatalogueManifest] Parse: The manifest lists {} categories; only the first {} are read.",
                   nodes.size(), MaxCategories);
        nodes.resize(MaxCategories);
    }
    for (std::size_t index = 0; index < nodes.size(); ++index) {
        const JSONNode& node = nodes[index];
        Category category;
        // A value that is not text becomes an empty string, which the checks below refuse, so a
        // wrong type and a missing value take the same way out.
        category.id = node["id"].IsString() ? node["id"].AsString() : std::string();
        category.displayName =
            node["displayName"].IsString() ? node["displayName"].AsString() : std::string();
        if (!IsValidCategoryId(category.id)) {
            Log::Error("[CatalogueManifest] Parse: Category {} has no fitting \"id\"; it is left out.",
                       index);
            continue;
        }
        // Ids enter this set only once their category is accepted. A category refused for its
        // display name therefore does not block a later one with the same id.
        if (ids.contains(category.id)) {
            Log::Error(
                "[CatalogueManifest] Parse: The category id \"{}\" is repeated; the later one is left out.",
                category.id);
            continue;
        }
        // The length is counted in bytes, so a name in two-byte UTF-8 letters may have at most 64
        // of them.
        if (IsControlOrEmpty(category.displayName) || category.displayName.size() > MaxDisplayNameLength) {
            Log::Error(
                "[CatalogueManifest] Parse: The category \"{}\" has no fitting \"displayName\"; it is left "
                "out.",
                category.id);
            continue;
        }
        std::vector<JSONNode> files = node["pictureFiles"].AsArray();
        if (files.size() > MaxPicturesPerCategory) {
            Log::Error(
                "[CatalogueManifest] Parse: The category \"{}\" lists {} pictures; only the first {} are "
                "read.",
                category.id, files.size(), MaxPicturesPerCategory);
            files.resize(MaxPicturesPerCategory);
        }
        // A refused path costs only itself: the category stays, even if no path is left in it. The
        // order of the accepted paths is the display order, and a path repeated within one
        // category is kept each time.
        for (const JSONNode& file : files) {
            std::string path = file.IsString() ? file.AsString() : std::string();
            if (!IsValidPicturePath(path)) {
                Log::Error("[CatalogueManifest] Parse: The category \"{}\" lists \"{}\", which is no picture "
                           "file inside the pictures folder; it is left out.",
                           category.id, file.IsString() ? path : file.AsString());
                continue;
            }
            category.pictureFiles.push_back(std::move(path));
        }
        // The id is copied into the set before the category is moved away on the next line; after
        // the move it could no longer be relied on.
        ids.insert(category.id);
        manifest.categories.push_back(std::move(category));
    }
    return manifest;
}

std::optional<CatalogueManifest> CatalogueManifest::Load(const std::filesystem::path& picturesFolder) {
    // The size cap applies to the read itself, so an oversized file is refused before its text
    // reaches the parser.
    std::optional<std::string> text = FileSystem::ReadText(picturesFolder / FileName, MaxManifestBytes);
    if (!text) {
        Log::Error("[CatalogueManifest] Load: There is no readable manifest in \"{}\".",
                   picturesFolder.string());
        return std::nullopt;
    }
    return Parse(*text);
}

std::filesystem::path CatalogueManifest::PicturesFolderIn(const std::filesystem::path& assetsFolder) {
    return assetsFolder / PicturesFolderName;
}

std::vector<CategoryInfo>
CatalogueManifest::LoadCategoryInfos(const std::filesystem::path& picturesFolder) const {
    std::vector<CategoryInfo> infos;
    infos.reserve(categories.size());
    // Files by path; a missing file is remembered too, so it is reported once.
    std::map<std::string, TextAsset, std::less<>> read;
    for (const Category& category : categories) {
        CategoryInfo& info = infos.emplace_back();
        info.id = category.id;
        info.displayName = category.displayName;
        info.pictureFiles.reserve(category.pictureFiles.size());
        for (const std::string& path : category.pictureFiles) {
            // The lookup is by the path as written in the manifest, so two categories that both
            // list "animals/cat.csv" cause one read and, if it fails, one log line, which names
            // the first of them.
            auto known = read.find(path);
            if (known == read.end()) {
                TextAsset file =
                    TextAsset::Read(picturesFolder / path, path, PictureCatalogue::MaxPictureFileBytes);
                if (!file.IsRead()) {
                    Log::Error(
                        "[CatalogueManifest] LoadCategoryInfos: The picture \"{}\" of the category \"{}\" "
                        "cannot be read: {} Its card says it cannot be opened.",
                        path, category.id, file.readError);
                }
                // The file is moved into the map only after the error above has used its
                // readError. From here on `known` points to an entry on both ways, found or new.
                known = read.emplace(path, std::move(file)).first;
            }
            // This has to be a copy, since a later category may need the same entry again.
            info.pictureFiles.push_back(known->second);
        }
    }
    return infos;
}

} // namespace Tovan::Hueset
