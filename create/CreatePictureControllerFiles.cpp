// The create-picture controller's folder: the created pictures, next_id.txt and their listing.
#include "create/CreatePictureController.h"
#include "create/TextureUtilities.h"
#include "picture/CustomPictureFolder.h"
#include "platform/core/Log.h"
#include "platform/files/DataPaths.h"
#include "platform/files/FileSystem.h"
#include "platform/scene/Scene.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace Tovan::Hueset {

namespace {

// The number a text holds as decimal digits, white space around it allowed; nothing otherwise, and
// nothing for numbers below 1 or too large to be followed by another.
std::optional<int> ParsePictureNumber(std::string_view text) {
    // Only these four characters count as white space, so a number followed by a line break, such
    // as "12\n", still reads as 12.
    const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!text.empty() && isSpace(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isSpace(text.back())) {
        text.remove_suffix(1);
    }
    int value = 0;
    // from_chars stops at the first character that is no digit, so "12x" leaves end short of the
    // text's end and is refused. It does accept a minus sign, which is why "-3" has to be caught
    // by the test for values below 1. An empty text gives an error code. The largest int is
    // refused because callers add 1 to the result.
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 1 ||
        value == std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return value;
}

// The n of a file name "custom_n.csv"; nothing for any other name.
std::optional<int> CreatedPictureNumber(const std::string& fileName) {
    const std::string prefix = CreatePictureController::kIdPrefix;
    const std::string suffix = ".csv";
    // A name no longer than prefix and suffix together has no digits between them. Refusing it
    // here also keeps the length computed for substr below from wrapping around.
    if (fileName.size() <= prefix.size() + suffix.size() || !fileName.starts_with(prefix) ||
        !fileName.ends_with(suffix)) {
        return std::nullopt;
    }
    std::string_view digits(fileName);
    // For "custom_12.csv", with 13 characters, a prefix of 7 and a suffix of 4, this takes 2
    // characters from position 7: "12".
    digits = digits.substr(prefix.size(), digits.size() - prefix.size() - suffix.size());
    // ParsePictureNumber would tolerate white space around the number, but a file name with a
    // space in it is not one that PictureFile makes. Leading zeros do pass, so "custom_007.csv"
    // counts as 7.
    if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return ParsePictureNumber(digits);
}

// The counterpart of CreatedPictureNumber: 12 gives "custom_12.csv" in the folder, without leading
// zeros.
std::filesystem::path PictureFile(const std::filesystem::path& folder, int number) {
    return folder / (CreatePictureController::kIdPrefix + std::to_string(number) + ".csv");
}

} // namespace

// An empty path means that there is no DataPaths service or that it has no data folder. Callers
// test for it before they build a file path from the result.
std::filesystem::path CreatePictureController::CreatePictureFolder() const {
    const auto* paths = GetScene().Service<DataPaths>();
    if (paths == nullptr || paths->DataFolder().empty()) {
        return {};
    }
    return CustomPictureFolder::FolderIn(paths->DataFolder());
}

// The empty path is passed on as it is: joined with the file name it would become a relative path,
// pointing into the working directory.
std::filesystem::path CreatePictureController::CreatePictureIdFilePath() const {
    std::filesystem::path folder = CreatePictureFolder();
    return folder.empty() ? folder : folder / kIdFileName;
}

// The image lies directly in the data folder, not among the created pictures. The path is empty
// under the same conditions as CreatePictureFolder.
std::filesystem::path CreatePictureController::AndroidDeviceImagePath() const {
    const auto* paths = GetScene().Service<DataPaths>();
    if (paths == nullptr || paths->DataFolder().empty()) {
        return {};
    }
    return paths->DataFolder() / kDeviceImageFileName;
}

std::vector<std::string> CreatePictureController::GetUserCreatedPictureContents() const {
    std::filesystem::path folder = CreatePictureFolder();
    if (folder.empty()) {
        return {};
    }
    return CustomPictureFolder::GetUserCreatedPictureContents(folder);
}

// Takes one more than the highest number in the folder, but never less than atLeast, and leaves
// gaps unfilled: with pictures 1 and 5 present and atLeast 2, the search arrives at 6.
int CreatePictureController::NextFreePictureNumber(int atLeast) const {
    std::filesystem::path folder = CreatePictureFolder();
    int next = atLeast;
    for (const std::filesystem::path& file : FileSystem::ListFiles(folder, "*")) {
        if (std::optional<int> number = CreatedPictureNumber(file.filename().string())) {
            // ParsePictureNumber refuses the largest int, so this addition cannot overflow.
            next = std::max(next, *number + 1);
        }
    }
    // A folder or other entry of that name is no picture, but it would not let one be written.
    while (FileSystem::Exists(PictureFile(folder, next)) && next < std::numeric_limits<int>::max() - 1) {
        ++next;
    }
    return next;
}

// Works in a fixed order: make the folder, choose a number, record its successor in the id file,
// then write the picture. Each failure logs, sets error to a text for the user and returns
// nothing; on success error is left untouched.
std::optional<std::string> CreatePictureController::SaveToFile(const std::vector<PaletteItem>& paletteItems,
                                                               int xPixels, int yPixels, std::string& error) {
    const std::filesystem::path folder = CreatePictureFolder();
    if (folder.empty() || !FileSystem::CreateDirectories(folder)) {
        Log::Error("[CreatePictureController] SaveToFile: the folder {} cannot be made", folder.string());
        error = "Your picture could not be saved: its folder cannot be made. Check that there is room on the "
                "disk.";
        return std::nullopt;
    }
    const std::filesystem::path idFile = CreatePictureIdFilePath();
    // Stays 1 when there is no id file yet, and also when the file is unreadable, so that the
    // search for a free number then starts from 1.
    int number = 1;
    bool trusted = true;
    if (FileSystem::Exists(idFile)) {
        std::optional<std::string> text = FileSystem::ReadText(idFile, 64);
        std::optional<int> parsed = text ? ParsePictureNumber(*text) : std::nullopt;
        if (parsed) {
            number = *parsed;
        } else {
            Log::Warning("[CreatePictureController] SaveToFile: {} holds no picture number; the next free "
                         "number is taken",
                         idFile.string());
            trusted = false;
        }
    }
    // The folder is only listed when the id file is no help or its number is occupied. If the file
    // says 4 while pictures 4 and 9 exist, 10 is taken and the id file then receives 11.
    if (!trusted || FileSystem::Exists(PictureFile(folder, number))) {
        const int free = NextFreePictureNumber(number);
        if (trusted) {
            Log::Warning(
                "[CreatePictureController] SaveToFile: picture {} exists already; {} is taken instead",
                number, free);
        }
        number = free;
    }
    // The number is taken first: a picture written without it could be overwritten by the next one.
    if (!FileSystem::WriteTextAtomically(idFile, std::to_string(number + 1))) {
        Log::Error("[CreatePictureController] SaveToFile: {} cannot be written", idFile.string());
        error = "Your picture could not be saved: the disk is full or cannot be written.";
        return std::nullopt;
    }
    const std::string id = kIdPrefix + std::to_string(number);
    std::optional<std::string> contents = TextureUtilities::ExportTextureToFile(
        id, xPixels, yPixels, paletteItems, folder.string(), id, -1, false, 0, false, 0);
    // The id file has already moved on, so a failed export uses up its number and the next save
    // continues with the one after it.
    if (!contents) {
        Log::Error("[CreatePictureController] SaveToFile: {} cannot be written", id);
        error = "Your picture could not be saved: the disk is full or cannot be written.";
        return std::nullopt;
    }
    return contents;
}

} // namespace Tovan::Hueset
