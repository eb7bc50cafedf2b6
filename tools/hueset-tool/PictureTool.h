// The commands of hueset-tool, the picture makers' command-line tool: describing a picture file,
// drawing its textures to PNG files, drawing the image the game shares of it, and turning an image into a
// picture file, by threshold or as the create screen converts a photo.
//
// Sections: settings; commands; helpers.
#pragma once

#include "create/TextureUtilities.h"
#include "picture/PictureInformation.h"
#include "platform/core/SaveRecord.h"
#include "platform/render/Texture.h"

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace Tovan::Hueset {

// Every command writes its results to `out` and its complaints to `err` and returns the process
// exit code: 0 when it did what was asked, ExitFailure otherwise. Log lines of the game classes
// seen while a command runs are copied to `err` as they are, so a broken picture file is reported
// in the words the game itself would use.
class PictureTool {
public:
    // ---- Settings ----

    // Exit codes: the command failed; the command line was not understood.
    static constexpr int ExitFailure = 1;
    static constexpr int ExitUsage = 2;

    // The game controller's default texture alphas, used for the game textures written here.
    static constexpr float GrayscaleColorAlpha = 0.4f;
    static constexpr float SelectionColorAlpha = 0.15f;
    static constexpr float IncorrectColorAlpha = 0.3f;

    // Merge threshold of pixelize when none is given, on the compressed L*a*b* scale of
    // TextureUtilities::GetColorDiff (white to black is about 9).
    static constexpr float DefaultThreshold = 0.5f;
    // A source pixel counts as opaque from this alpha up and as transparent (a blank cell) below it.
    static constexpr float OpaqueAlpha = 0.5f;
    // Largest progress record read.
    static constexpr std::uintmax_t MaxRecordBytes = 64u * 1024u * 1024u;

    // What pixelize is asked to do.
    struct PixelizeOptions {
        std::filesystem::path image;
        std::string id;
        int width = 0;
        int height = 0;
        TextureUtilities::ScaleType mode = TextureUtilities::ScaleType::CenterPixel;
        float threshold = DefaultThreshold;
        // A price makes the picture locked.
        std::optional<int> lockedPrice;
        // Coins earned on completion; none means no award.
        std::optional<int> award;
        std::filesystem::path outFolder;
    };

    // What convert is asked to do; the defaults are the create screen's.
    struct ConvertOptions {
        std::filesystem::path image;
        // The picture's side in cells.
        int size = 75;
        int maxColors = 50;
        float minDiff = 0.1f;
        // The image's file name without its extension when none is given.
        std::optional<std::string> id;
        // Where ID.csv goes; without it the text goes to `out`.
        std::optional<std::filesystem::path> outFolder;
    };

    // ---- Commands ----

    // Prints the parsed record of a picture file as one JSON object (see Describe). A file that
    // cannot be read or parsed prints the reason and fails.
    static int Info(const std::filesystem::path& file, std::ostream& out, std::ostream& err);

    // Writes mask.png (only with blank cells), grayscale.png, colored.png, selection_<i>.png per
    // palette colour, thumbnail.png (the grey thumbnail with the colours painted so far) and
    // completed.png into `outFolder`, creating it. `progressRecord`, when given, is one picture
    // record as the game save holds it; a record of another picture, or one whose progress does
    // not fit the picture, fails before anything is written. Files of an earlier run that this
    // picture would not have (a mask, surplus selections) are removed, so the folder shows exactly
    // this picture.
    static int Textures(const std::filesystem::path& file, const std::filesystem::path& outFolder,
                        const std::optional<std::filesystem::path>& progressRecord, std::ostream& out,
                        std::ostream& err);

    // Writes the PNG the game shares of the finished picture to `outFile`: every cell a square
    // block, the longer side close to the game's share size, blank cells white. With
    // `progressRecord` (as for Textures) the picture as far as that record has painted it.
    static int ShareImage(const std::filesystem::path& file, const std::filesystem::path& outFile,
                          const std::optional<std::filesystem::path>& progressRecord, std::ostream& out,
                          std::ostream& err);

    // Decodes a PNG or JPEG, samples it down with Pixelize and writes `outFolder`/<id>.csv through
    // ExportTextureToFile. Transparent pixels (alpha below OpaqueAlpha) become blank cells. Prints
    // the path written, the size and the number of colours.
    static int Pixelize(const PixelizeOptions& options, std::ostream& out, std::ostream& err);

    // Decodes a PNG or JPEG, takes its centred square, samples it down to size x size cells at the
    // cells' centres and converts it as the create screen does (CreatePictureWorker), then writes
    // the picture file text to `out`, exactly as the file would hold it, or to `outFolder`/<id>.csv
    // (printing the path, the size and the number of colours).
    static int Convert(const ConvertOptions& options, std::ostream& out, std::ostream& err);

    // ---- Replay and print sheet ----

    // Writes the replay GIF of the picture (ReplayGif) to `outFile`. The order comes from
    // `progressRecord`, one picture record as the game save holds it: its "replay" when the picture
    // was finished, else the "paint_order" of its progress; a record without either replays the
    // picture row by row. Prints the path written.
    static int Replay(const std::filesystem::path& file, const std::filesystem::path& progressRecord,
                      const std::filesystem::path& outFile, std::ostream& out, std::ostream& err);
    // Writes the printable colour-by-number sheet of the picture (PrintSheet) to `outFile` as PDF.
    // Prints the path written, the cell size in points and the number of grid pages.
    static int Sheet(const std::filesystem::path& file, const std::filesystem::path& outFile,
                     std::ostream& out, std::ostream& err);

    // ---- Helpers ----

    // The record's own fields: id, isLocked, unlockAmount, awardOnComplete, awardAmount, xCells,
    // yCells, hasBlankCells, colors as [r, g, b] lists and colorsLeft of fresh progress. The picture
    // must parse; its progress is left fresh.
    static SaveRecord Describe(PictureInformation& picture);
    // The image's pixels, bottom row first, with every alpha made 0 or 1 at OpaqueAlpha.
    static std::vector<Color> OpaqueOrClearPixels(const Texture& image);
};

} // namespace Tovan::Hueset
