// The commands of hueset-tool.
//
// Sections: output helpers and reading picture files; info; textures; share image; pixelize;
// convert; replay and sheet.
#include "tools/hueset-tool/PictureTool.h"

#include "create/CreatePictureWorker.h"
#include "device/SharingController.h"
#include "picture/PictureCatalogue.h"
#include "platform/core/FromChars.h"
#include "platform/core/JSONNode.h"
#include "platform/core/Log.h"
#include "platform/files/FileSystem.h"
#include "platform/render/ImageCodec.h"
#include "render/PrintSheet.h"
#include "render/ReplayGif.h"
#include "render/TextureController.h"

#include <cmath>
#include <fmt/format.h>

namespace Tovan::Hueset {

namespace {

// Copies what the game classes logged while a command ran to the error stream, warnings and
// errors only: information lines are progress notes, not complaints.
class LoggedComplaints {
public:
    // Each command creates one before its first call into the game classes, so the capture is
    // already in place for whatever they log.
    explicit LoggedComplaints(std::ostream& err) : err(err) {}
    // Serves the returns that print no reason themselves, such as the one after a failed
    // LoadPictureFile: the logged lines reach the error stream when the command's local object
    // goes away.
    ~LoggedComplaints() { Flush(); }
    LoggedComplaints(const LoggedComplaints&) = delete;
    LoggedComplaints& operator=(const LoggedComplaints&) = delete;

    // Commands also call this by hand just before Fail, so that the logged cause stands above the
    // "hueset-tool:" line that names the consequence. Clearing the capture keeps the destructor
    // from printing the same lines a second time.
    void Flush() {
        for (const LogMessage& message : capture.Messages()) {
            if (message.level != LogLevel::Information) {
                err << message.text << '\n';
            }
        }
        capture.Clear();
    }

private:
    // Only a reference, used as late as the destructor, so the stream must outlive this object.
    std::ostream& err;
    LogCapture capture;
};

// Returns the exit code so that a command can complain and leave in one statement; the helpers
// that return a bool or an optional ignore it.
int Fail(std::ostream& err, const std::string& message) {
    err << "hueset-tool: " << message << '\n';
    return PictureTool::ExitFailure;
}

// A channel as picture files write it, so the JSON shows 0.9 rather than 0.8999999761581421.
double FileValue(float channel) {
    // Widening the float straight to double would carry its rounding error into the JSON. Going
    // through the short text and parsing that as a double gives the double nearest to what the
    // file shows.
    std::string text = TextureUtilities::FormatFloat(channel);
    double value = channel;
    FromChars(text.data(), text.data() + text.size(), value);
    return value;
}

std::optional<std::string> ReadPictureFile(const std::filesystem::path& file) {
    // Info, ReadPicture and ReadPictureWithProgress all come through here, so they share one size
    // limit with the catalogue.
    return FileSystem::ReadText(file, PictureCatalogue::MaxPictureFileBytes);
}

// Restores one saved picture record into `picture`. False, with the reason on `err`, when the
// record cannot be read, belongs to another picture or holds a progress that does not fit.
bool ApplyProgressRecord(PictureInformation& picture, const std::filesystem::path& path,
                         LoggedComplaints& complaints, std::ostream& err) {
    // Records have a limit of their own, 64 * 1024 * 1024 = 67,108,864 bytes, separate from the
    // one for picture files.
    std::optional<std::string> text = FileSystem::ReadText(path, PictureTool::MaxRecordBytes);
    if (!text) {
        complaints.Flush();
        Fail(err, fmt::format("cannot read the record {}", path.string()));
        return false;
    }
    JSONNode record;
    // A parse failure is an exception here, unlike the other failures; catching it turns it into a
    // complaint and a normal exit code.
    try {
        record = JSONNode::Parse(*text);
    } catch (const JSONParseError& error) {
        Fail(err, fmt::format("the record {} is not JSON: {}", path.string(), error.what()));
        return false;
    }
    // Text can be valid JSON and still be a list or a number, while the lookups below go by field
    // name.
    if (!record.IsObject()) {
        Fail(err, fmt::format("the record {} is no picture record", path.string()));
        return false;
    }
    // The game matches records to pictures by id; a record of another picture is a mix-up.
    std::string recordId = record["id"].AsString();
    // An empty id is let through, so a record is refused only when it names a different picture.
    if (!recordId.empty() && recordId != picture.Id()) {
        Fail(err, fmt::format("the record is for \"{}\", not for \"{}\"", recordId, picture.Id()));
        return false;
    }
    // Changes the caller's picture in place, before the last check. After a false result the
    // picture must not be used any more; both callers give up at once.
    picture.LoadSaveData(record);
    // The load's success is judged by its effect: the record claims progress, yet the picture has
    // none afterwards. A record that claims no progress is no error and leaves the decision about
    // what to draw to the command.
    if (record["has_progress"].AsBool() && !picture.HasProgress()) {
        complaints.Flush();
        Fail(err, "the record's progress does not fit the picture; nothing is written");
        return false;
    }
    return true;
}

// The picture file, parsed, with the saved record's progress when one is given. Nothing, with the
// reason on `err`, when either cannot be read or they do not fit together.
std::optional<PictureInformation>
ReadPictureWithProgress(const std::filesystem::path& file,
                        const std::optional<std::filesystem::path>& progressRecord,
                        LoggedComplaints& complaints, std::ostream& err) {
    std::optional<std::string> text = ReadPictureFile(file);
    if (!text) {
        complaints.Flush();
        Fail(err, fmt::format("cannot read the picture file {}", file.string()));
        return std::nullopt;
    }
    std::optional<PictureInformation> picture(std::in_place, *text);
    // Prints nothing here, because the reason is left to the lines the parser logged, which the
    // caller's LoggedComplaints copies out when the command returns.
    if (!picture->LoadPictureFile()) {
        return std::nullopt;
    }
    // The record comes second because it is checked against the id and the cells of the parsed
    // picture. Without a record the picture is returned as the file describes it.
    if (progressRecord && !ApplyProgressRecord(*picture, *progressRecord, complaints, err)) {
        return std::nullopt;
    }
    return picture;
}

} // namespace

SaveRecord PictureTool::Describe(PictureInformation& picture) {
    SaveRecord record = SaveRecord::object();
    record["id"] = picture.Id();
    // Freshly read, so the file's own lock flag: nobody has bought the picture.
    record["isLocked"] = picture.IsLocked();
    record["unlockAmount"] = picture.UnlockAmount();
    record["awardOnComplete"] = picture.AwardOnComplete();
    record["awardAmount"] = picture.AwardAmount();
    record["xCells"] = picture.XCells();
    record["yCells"] = picture.YCells();
    record["hasBlankCells"] = picture.HasBlankCells();
    SaveRecord colors = SaveRecord::array();
    for (const Color& color : picture.Colors()) {
        // Only red, green and blue are listed; the alpha of a palette colour is left out.
        colors.push_back(SaveRecord::array({FileValue(color.r), FileValue(color.g), FileValue(color.b)}));
    }
    record["colors"] = std::move(colors);
    // The count of colours left belongs to the progress, so a picture without any gets a fresh one
    // first. This is why the picture is taken by non-const reference. Progress that is already
    // there is kept and would show in colorsLeft.
    if (!picture.HasProgress()) {
        picture.InitProgress();
    }
    record["colorsLeft"] = picture.ColorsLeft();
    return record;
}

int PictureTool::Info(const std::filesystem::path& file, std::ostream& out, std::ostream& err) {
    LoggedComplaints complaints(err);
    std::optional<std::string> text = ReadPictureFile(file);
    if (!text) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot read the picture file {}", file.string()));
    }
    PictureInformation picture(*text);
    // As in ReadPictureWithProgress, the logged lines are the only explanation. Nothing has gone
    // to `out` by then, so a failed command leaves no partial JSON.
    if (!picture.LoadPictureFile()) {
        return ExitFailure;
    }
    out << Describe(picture).dump() << '\n';
    return 0;
}

// Works in three stages: draw all textures in memory, clear leftovers from the folder, then write
// the files. A picture or record that cannot be read therefore fails before the folder is created
// or touched.
int PictureTool::Textures(const std::filesystem::path& file, const std::filesystem::path& outFolder,
                          const std::optional<std::filesystem::path>& progressRecord, std::ostream& out,
                          std::ostream& err) {
    LoggedComplaints complaints(err);
    std::optional<PictureInformation> read = ReadPictureWithProgress(file, progressRecord, complaints, err);
    if (!read) {
        return ExitFailure;
    }
    PictureInformation& picture = *read;

    TextureController controller;
    // The result is a list with fixed places: mask, grayscale and coloured texture at their named
    // indices, then the selection textures, in order, from FirstSelectionTextureIndex to the end.
    std::vector<TexturePtr> game =
        controller.LoadGameTextures(picture, GrayscaleColorAlpha, SelectionColorAlpha, IncorrectColorAlpha);
    // Guards the fixed indices used below and also the subtraction for `selections`, which is
    // unsigned and would wrap to a huge count on a shorter list.
    if (game.size() < FirstSelectionTextureIndex) {
        return ExitFailure;
    }
    std::vector<std::pair<std::string, TexturePtr>> files;
    // The mask keeps its place in the list even when the picture has none; the entry is then null
    // and must not be queued, since a null texture counts as a write failure below.
    if (game[MaskTextureIndex] != nullptr) {
        files.emplace_back("mask.png", game[MaskTextureIndex]);
    }
    files.emplace_back("grayscale.png", game[GrayscaleTextureIndex]);
    files.emplace_back("colored.png", game[ColoredTextureIndex]);
    const std::size_t selections = game.size() - FirstSelectionTextureIndex;
    for (std::size_t i = 0; i < selections; ++i) {
        files.emplace_back(fmt::format("selection_{}.png", i), game[FirstSelectionTextureIndex + i]);
    }
    files.emplace_back("thumbnail.png", TextureController::GenerateGrayscaleTexture(
                                            picture, TextureController::ThumbnailGrayscaleAlpha, true));
    files.emplace_back("completed.png", TextureController::GenerateCompleteTexture(picture));

    if (!FileSystem::CreateDirectories(outFolder)) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot create the folder {}", outFolder.string()));
    }
    // What an earlier run left that this picture does not have would pass for its own.
    if (game[MaskTextureIndex] == nullptr && FileSystem::IsFile(outFolder / "mask.png")) {
        FileSystem::DeleteFile(outFolder / "mask.png");
    }
    // An earlier run wrote its selections from 0 up, so its surplus ones follow this picture's last.
    for (std::size_t i = selections; FileSystem::IsFile(outFolder / fmt::format("selection_{}.png", i));
         ++i) {
        // After an earlier picture of 12 colours, one of 9 starts at selection_9.png, removes 9,
        // 10 and 11 and stops at 12. The walk ends at the first number without a file.
        FileSystem::DeleteFile(outFolder / fmt::format("selection_{}.png", i));
    }
    for (const auto& [name, texture] : files) {
        // A texture that could not be drawn is reported like a failed write. Files written before
        // the failure stay in the folder, and their paths have already been printed.
        if (texture == nullptr || !ImageCodec::WritePng(*texture, outFolder / name)) {
            complaints.Flush();
            return Fail(err, fmt::format("cannot write {}", (outFolder / name).string()));
        }
        out << (outFolder / name).string() << '\n';
    }
    return 0;
}

int PictureTool::ShareImage(const std::filesystem::path& file, const std::filesystem::path& outFile,
                            const std::optional<std::filesystem::path>& progressRecord, std::ostream& out,
                            std::ostream& err) {
    LoggedComplaints complaints(err);
    std::optional<PictureInformation> picture =
        ReadPictureWithProgress(file, progressRecord, complaints, err);
    if (!picture) {
        return ExitFailure;
    }
    // A finished picture is shared whole; one in progress as its coloured texture shows it.
    TexturePtr shown;
    // Both parts are needed: a record may be given and yet hold no progress, and then the complete
    // picture is drawn, just as without a record.
    if (progressRecord && picture->HasProgress()) {
        TextureController controller;
        std::vector<TexturePtr> game = controller.LoadGameTextures(*picture, GrayscaleColorAlpha,
                                                                   SelectionColorAlpha, IncorrectColorAlpha);
        // A list too short to hold the coloured texture becomes null here, so that both ways of
        // drawing share the one failure check below.
        shown = game.size() > ColoredTextureIndex ? game[ColoredTextureIndex] : nullptr;
    } else {
        shown = TextureController::GenerateCompleteTexture(*picture);
    }
    if (shown == nullptr) {
        complaints.Flush();
        return Fail(err, "cannot draw the picture");
    }
    TexturePtr share =
        SharingController::CreateTextureToShare(*shown, SharingController::DefaultShareImageSize);
    // A bare name such as "cat.png" has an empty parent path; there is no folder to create then,
    // and the file goes to the current one.
    if (outFile.has_parent_path() && !FileSystem::CreateDirectories(outFile.parent_path())) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot create the folder {}", outFile.parent_path().string()));
    }
    if (!ImageCodec::WritePng(*share, outFile)) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot write {}", outFile.string()));
    }
    // The size printed is that of the image made, since the requested share size is only a target
    // for the longer side.
    out << fmt::format("{} {}x{}", outFile.string(), share->Width(), share->Height()) << '\n';
    return 0;
}

std::vector<Color> PictureTool::OpaqueOrClearPixels(const Texture& image) {
    std::vector<Color> pixels;
    pixels.reserve(image.Pixels32().size());
    // 0.5 * 255 is 127.5, which lround takes away from zero to 128, so alpha 128 is opaque and 127
    // is clear. Comparing bytes avoids a float comparison per pixel.
    const auto cutoff = static_cast<std::uint8_t>(std::lround(OpaqueAlpha * 255.0f));
    for (const Color32& pixel : image.Pixels32()) {
        // Only the alpha is replaced; a clear pixel keeps its red, green and blue.
        Color color = Color::FromColor32(pixel);
        color.a = pixel.a >= cutoff ? 1.0f : 0.0f;
        pixels.push_back(color);
    }
    return pixels;
}

int PictureTool::Pixelize(const PixelizeOptions& options, std::ostream& out, std::ostream& err) {
    LoggedComplaints complaints(err);
    constexpr int MaxSide = PictureInformation::MaxCellsPerSide;
    // Checked here as well as on the command line, so a direct caller meets the same limits. The
    // sizes are used for the preview texture, which must not be created before this.
    if (options.width < 1 || options.height < 1 || options.width > MaxSide || options.height > MaxSide) {
        return Fail(err, fmt::format("the size {} x {} is not from 1 to {} on each side", options.width,
                                     options.height, MaxSide));
    }
    // The finiteness test is needed for NaN, which is not less than 0 and would slip through the
    // second half alone.
    if (!std::isfinite(options.threshold) || options.threshold < 0) {
        return Fail(err, fmt::format("the threshold {} is not a distance of 0 or more", options.threshold));
    }
    // An absent price or award counts as 0 and passes; 0 itself is allowed.
    if (options.lockedPrice.value_or(0) < 0 || options.award.value_or(0) < 0) {
        return Fail(err, "a price or an award cannot be negative");
    }
    // Checked first so that a long decode is not wasted on a file that could never be written.
    if (!TextureUtilities::IsValidPictureId(options.id) || !TextureUtilities::IsSafeFileName(options.id)) {
        return Fail(err,
                    fmt::format("\"{}\" cannot be a picture id: it must be a file name without commas or "
                                "surrounding spaces",
                                options.id));
    }
    DecodeResult decoded = ImageCodec::DecodeFile(options.image);
    if (!decoded) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot read the image {}", options.image.string()));
    }
    // A reference into `decoded`, which therefore has to stay alive for the rest of the command.
    // It is taken only after the failure check, because the texture is dereferenced here.
    const Texture& image = *decoded.texture;
    std::vector<Color> pixels = OpaqueOrClearPixels(image);

    // Pixelize wants a texture of the target size to draw into; this command reads only the
    // palette it returns and the blank flag.
    Texture preview(options.width, options.height, FilterMode::Point);
    bool firstItemIsBlank = false;
    std::vector<PaletteItem> palette =
        TextureUtilities::Pixelize(pixels, image.Width(), image.Height(), preview, options.width,
                                   options.height, options.mode, options.threshold, firstItemIsBlank);
    // Blank cells take the first palette item but are no colour to paint: 6 items with a blank
    // first make 5 colours. A palette of the blank item alone gives 1 - 1 = 0 and is refused, as
    // nothing could be coloured.
    const std::size_t colorCount = palette.size() - (firstItemIsBlank ? 1 : 0);
    if (colorCount == 0) {
        complaints.Flush();
        return Fail(err, fmt::format("the image {} has no opaque pixel to make a picture of",
                                     options.image.string()));
    }
    // The argument after the empty string is the index of the blank palette item, 0 when there is
    // one and -1 for none. Price and award each travel as a flag and an amount, so a price of 0
    // still marks the picture as locked.
    std::optional<std::string> written = TextureUtilities::ExportTextureToFile(
        options.id, options.width, options.height, palette, options.outFolder.string(), "",
        firstItemIsBlank ? 0 : -1, options.lockedPrice.has_value(), options.lockedPrice.value_or(0),
        options.award.has_value(), options.award.value_or(0));
    if (!written) {
        return ExitFailure;
    }
    out << fmt::format("{}: {} x {} cells, {} colours{}\n",
                       (options.outFolder / (options.id + ".csv")).string(), options.width, options.height,
                       colorCount, firstItemIsBlank ? ", with blank cells" : "");
    return 0;
}

int PictureTool::Convert(const ConvertOptions& options, std::ostream& out, std::ostream& err) {
    LoggedComplaints complaints(err);
    constexpr int MaxSide = PictureInformation::MaxCellsPerSide;
    if (options.size < 1 || options.size > MaxSide) {
        return Fail(err, fmt::format("the size {} is not from 1 to {}", options.size, MaxSide));
    }
    // At least one colour must remain, or the merging would have no palette to end with.
    if (options.maxColors < 1) {
        return Fail(err, fmt::format("the palette cannot be held to {} colours", options.maxColors));
    }
    if (!std::isfinite(options.minDiff) || options.minDiff < 0) {
        return Fail(err,
                    fmt::format("the minimum difference {} is not a distance of 0 or more", options.minDiff));
    }
    // Without an id, "photos/cat.png" gives "cat". The derived name goes through the same checks
    // as a given one, so an image whose name has a comma in it needs an explicit id.
    const std::string id = options.id.value_or(options.image.stem().string());
    if (!TextureUtilities::IsValidPictureId(id) || !TextureUtilities::IsSafeFileName(id)) {
        return Fail(err,
                    fmt::format("\"{}\" cannot be a picture id: it must be a file name without commas or "
                                "surrounding spaces",
                                id));
    }
    DecodeResult decoded = ImageCodec::DecodeFile(options.image);
    if (!decoded) {
        complaints.Flush();
        return Fail(err, fmt::format("cannot read the image {}", options.image.string()));
    }
    const Texture& image = *decoded.texture;
    // The centred square is as wide as the shorter side: an image of 400 x 300 gives 300.
    // SampleSquare needs this number to find the rows in the plain list of pixels.
    const int side = std::min(image.Width(), image.Height());

    CreatePictureWorker worker;
    // The worker receives one pixel per cell: the square is cut first and then sampled from `side`
    // down to options.size. Both worker dimensions must be options.size, not the size of the
    // image.
    worker.InTexture =
        TextureUtilities::SampleSquare(TextureUtilities::CentredSquare(image), side, options.size);
    worker.InTextureWidth = options.size;
    worker.InTextureHeight = options.size;
    worker.MaxPaletteSize = options.maxColors;
    worker.MinPaletteDiff = options.minDiff;
    // The pixels, their dimensions and both palette limits must be set before this call. An empty
    // OutPaletteItems afterwards is the sign of failure.
    worker.Run();
    if (!worker.OutPaletteItems) {
        complaints.Flush();
        return Fail(err, fmt::format("the image {} could not be converted", options.image.string()));
    }
    // Refers to the worker's own result, so the worker must outlive its use.
    const std::vector<PaletteItem>& palette = *worker.OutPaletteItems;
    // Without a folder only the picture text goes to `out`, with no summary line, so that
    // redirecting the output gives a usable picture file.
    if (!options.outFolder) {
        std::optional<std::string> text = TextureUtilities::PictureFileText(id, options.size, options.size,
                                                                            palette, -1, false, 0, false, 0);
        if (!text) {
            return ExitFailure;
        }
        out << *text;
        return 0;
    }
    // Passes the same settings as the text branch above: no blank item, no price, no award. A
    // change to one call belongs in the other too, or the two kinds of output would differ.
    if (!TextureUtilities::ExportTextureToFile(id, options.size, options.size, palette,
                                               options.outFolder->string(), "", -1, false, 0, false, 0)) {
        return ExitFailure;
    }
    out << fmt::format("{}: {} x {} cells, {} colours\n", (*options.outFolder / (id + ".csv")).string(),
                       options.size, options.size, palette.size());
    return 0;
}

namespace {

// The parsed picture in `file`; nothing, with the reason on `err`, when it cannot be read or
// parsed.
std::optional<PictureInformation> ReadPicture(const std::filesystem::path& file, LoggedComplaints& complaints,
                                              std::ostream& err) {
    std::optional<std::string> text = ReadPictureFile(file);
    if (!text) {
        complaints.Flush();
        Fail(err, fmt::format("cannot read the picture file {}", file.string()));
        return std::nullopt;
    }
    PictureInformation picture(*text);
    // Leaves the explanation to the parser's log lines, like the other readers here. The picture
    // is returned without any saved record applied; Replay adds that itself.
    if (!picture.LoadPictureFile()) {
        return std::nullopt;
    }
    return picture;
}

// Writes a generated file and prints its path; false, with the reason on `err`, when it cannot.
bool WriteGenerated(const std::filesystem::path& outFile, const std::vector<std::uint8_t>& bytes,
                    LoggedComplaints& complaints, std::ostream& out, std::ostream& err) {
    if (!FileSystem::WriteBytes(outFile, bytes)) {
        complaints.Flush();
        Fail(err, fmt::format("cannot write {}", outFile.string()));
        return false;
    }
    // Printed only after the write has succeeded, so a path on `out` names a file that was
    // written.
    out << outFile.string() << '\n';
    return true;
}

} // namespace

int PictureTool::Replay(const std::filesystem::path& file, const std::filesystem::path& progressRecord,
                        const std::filesystem::path& outFile, std::ostream& out, std::ostream& err) {
    LoggedComplaints complaints(err);
    std::optional<PictureInformation> picture = ReadPicture(file, complaints, err);
    // The order of the two tests matters: the record is applied only to a picture that was read,
    // since the optional is dereferenced for it.
    if (!picture || !ApplyProgressRecord(*picture, progressRecord, complaints, err)) {
        return ExitFailure;
    }
    // The order of a finished picture wins when there is one; otherwise the order painted so far
    // is used. That may be empty as well and is passed on as it is.
    const std::vector<int>& order =
        picture->ReplayOrder().empty() ? picture->PaintOrder() : picture->ReplayOrder();
    std::optional<std::vector<std::uint8_t>> gif = ReplayGif::Make(*picture, order);
    // The && binds before the ?:, so the exit code is 0 only when the GIF was made and also
    // written. When Make returns nothing, no file is touched and nothing is added to its log
    // lines.
    return gif && WriteGenerated(outFile, *gif, complaints, out, err) ? 0 : ExitFailure;
}

int PictureTool::Sheet(const std::filesystem::path& file, const std::filesystem::path& outFile,
                       std::ostream& out, std::ostream& err) {
    LoggedComplaints complaints(err);
    std::optional<PictureInformation> picture = ReadPicture(file, complaints, err);
    if (!picture) {
        return ExitFailure;
    }
    std::optional<std::vector<std::uint8_t>> pdf = PrintSheet::Make(*picture);
    // The write is tried only when there is a PDF; the layout line below is then printed only for
    // a sheet that exists on disk.
    if (!pdf || !WriteGenerated(outFile, *pdf, complaints, out, err)) {
        return ExitFailure;
    }
    // Make returns only bytes, so the layout is worked out again from the cell counts for the
    // report. It has to stay the same calculation that the sheet itself uses, or the printed
    // numbers would not match the pages.
    PrintSheetLayout layout = PrintSheetLayout::For(picture->XCells(), picture->YCells());
    out << fmt::format("cells of {:.1f} points, {} grid page{}", layout.cellSize, layout.GridPages(),
                       layout.GridPages() == 1 ? "" : "s")
        << '\n';
    return 0;
}

} // namespace Tovan::Hueset
