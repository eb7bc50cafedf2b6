// Reading one folder for the image picker: filtering, sorting and the way up.
#include "screens/ImageFolderListing.h"

#include <algorithm>
#include <cctype>
#include <system_error>

namespace Tovan::Hueset {

namespace {

std::string Lowered(std::string_view text) {
    std::string result(text);
    std::transform(result.begin(), result.end(), result.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return result;
}

bool EndsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

} // namespace

bool ImageFolderListing::IsImageName(std::string_view name) {
    std::string lowered = Lowered(name);
    // A bare ".png" is a hidden file, not a picture with an empty name.
    for (std::string_view extension : {".png", ".jpg", ".jpeg"}) {
        if (EndsWith(lowered, extension) && lowered.size() > extension.size()) {
            return true;
        }
    }
    return false;
}

std::filesystem::path ImageFolderListing::ParentOf(const std::filesystem::path& folder) {
    std::filesystem::path normal = folder.lexically_normal();
    if (normal.has_filename() == false && normal.has_relative_path()) {
        // "a/b/" names b, whose parent is a.
        normal = normal.parent_path();
    }
    std::filesystem::path parent = normal.parent_path();
    if (parent.empty() || parent == normal) {
        return {};
    }
    return parent;
}

ImageFolderListing ImageFolderListing::Read(const std::filesystem::path& folder) {
    ImageFolderListing listing;
    listing.folder = folder;
    std::error_code error;
    std::filesystem::directory_iterator it(folder, std::filesystem::directory_options::skip_permission_denied,
                                           error);
    if (error) {
        listing.error = "Cannot open the folder " + folder.string() + ": " + error.message();
        return listing;
    }
    std::vector<ImageFolderEntry> folders;
    std::vector<ImageFolderEntry> images;
    // Stepping on by hand: the range form throws when a step fails half-way through a folder.
    for (std::filesystem::directory_iterator end; it != end; it.increment(error)) {
        const std::filesystem::directory_entry& entry = *it;
        std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.') {
            continue;
        }
        std::error_code statusError;
        // Links are followed: a link to a folder of photos is entered like the folder.
        if (entry.is_directory(statusError)) {
            folders.push_back({ImageFolderEntry::Kind::Folder, entry.path(), name});
        } else if (!statusError && entry.is_regular_file(statusError) && IsImageName(name)) {
            images.push_back({ImageFolderEntry::Kind::Image, entry.path(), name});
        }
    }
    if (error) {
        listing.error = "Cannot read the folder " + folder.string() + ": " + error.message();
        return listing;
    }
    auto byName = [](const ImageFolderEntry& a, const ImageFolderEntry& b) {
        std::string la = Lowered(a.name);
        std::string lb = Lowered(b.name);
        return la != lb ? la < lb : a.name < b.name;
    };
    std::sort(folders.begin(), folders.end(), byName);
    std::sort(images.begin(), images.end(), byName);
    listing.entries = std::move(folders);
    listing.entries.insert(listing.entries.end(), images.begin(), images.end());
    return listing;
}

} // namespace Tovan::Hueset
