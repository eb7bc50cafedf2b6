// The replay GIF: the frame plan over the paint order, the palette and the giflib encoding.
#include "render/ReplayGif.h"

#include "platform/core/Log.h"
#include "render/TextureController.h"

#include <algorithm>
#include <cmath>
#include <gif_lib.h>
#include <map>
#include <string>

namespace Tovan::Hueset {

namespace {

constexpr int kMaxGifColors = 256;
constexpr int kWhiteEntry = 0;

// An 8-bit RGB triple as one number, for finding repeated palette entries.
std::uint32_t Pack(std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return (static_cast<std::uint32_t>(r) << 16) | (static_cast<std::uint32_t>(g) << 8) | b;
}

// Quantised as textures quantise, so the GIF shows the colours the game shows.
std::uint8_t Channel(float value) {
    return Color(value, value, value, 1).ToColor32().r;
}

// The GIF's colour table: white for blank cells, each palette colour and each colour's grey,
// equal entries shared.
struct ReplayPalette {
    std::vector<std::uint32_t> entries;
    std::vector<GifByteType> colorEntry;
    std::vector<GifByteType> greyEntry;

    // Greys rounded to `greyLevels` evenly spaced levels (256 keeps them as they are).
    static ReplayPalette Build(const std::vector<Color>& colors, int greyLevels) {
        ReplayPalette palette;
        std::map<std::uint32_t, int> seen;
        auto entryOf = [&](std::uint32_t rgb) {
            auto [place, added] = seen.emplace(rgb, static_cast<int>(palette.entries.size()));
            if (added) {
                palette.entries.push_back(rgb);
            }
            // An index past the table only happens in a palette that is then refused.
            return static_cast<GifByteType>(std::min(place->second, kMaxGifColors - 1));
        };
        entryOf(Pack(255, 255, 255));
        for (const Color& color : colors) {
            palette.colorEntry.push_back(entryOf(Pack(Channel(color.r), Channel(color.g), Channel(color.b))));
        }
        for (const Color& color : colors) {
            int grey =
                Channel(TextureController::GrayscaleValue(color, TextureController::ThumbnailGrayscaleAlpha));
            if (greyLevels < 256) {
                auto step = static_cast<int>(
                    std::lround(static_cast<float>(grey) * static_cast<float>(greyLevels - 1) / 255.0f));
                grey = greyLevels > 1 ? step * 255 / (greyLevels - 1) : 128;
            }
            auto g = static_cast<std::uint8_t>(grey);
            palette.greyEntry.push_back(entryOf(Pack(g, g, g)));
        }
        return palette;
    }
};

// Bytes written by giflib, gathered in memory.
int AppendBytes(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
}

// One encoder over one output; closes the file however the encoding ends.
class GifWriter {
public:
    GifWriter(std::vector<std::uint8_t>& out) {
        int error = 0;
        gif = EGifOpen(&out, AppendBytes, &error);
    }
    ~GifWriter() {
        if (gif != nullptr) {
            int error = 0;
            EGifCloseFile(gif, &error);
        }
    }
    GifWriter(const GifWriter&) = delete;
    GifWriter& operator=(const GifWriter&) = delete;

    // Closes the file, writing its trailer; false when giflib reports a failure.
    bool Close() {
        int error = 0;
        bool closed = EGifCloseFile(gif, &error) == GIF_OK;
        gif = nullptr;
        return closed;
    }

    GifFileType* gif = nullptr;
};

// The index canvas at cell resolution, written out as blocks of pixels.
struct Canvas {
    int xCells = 0;
    int yCells = 0;
    int block = 1;
    std::vector<GifByteType> cells;

    GifByteType& At(int x, int y) {
        return cells[static_cast<std::size_t>(x) +
                     static_cast<std::size_t>(y) * static_cast<std::size_t>(xCells)];
    }
};

// Writes the cells of columns x0 .. x1 and rows y0 .. y1 (inclusive) as one image of the frame,
// shown for `delay` hundredths of a second and kept under the next frame.
bool PutFrame(GifFileType* gif, Canvas& canvas, int x0, int y0, int x1, int y1, int delay) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = delay;
    control.TransparentColor = NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    auto length = static_cast<int>(EGifGCBToExtension(&control, extension));
    if (EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, length, extension) != GIF_OK) {
        return false;
    }
    int block = canvas.block;
    int width = (x1 - x0 + 1) * block;
    int height = (y1 - y0 + 1) * block;
    // Image rows run from the top; cell rows from the bottom.
    int top = (canvas.yCells - 1 - y1) * block;
    if (EGifPutImageDesc(gif, x0 * block, top, width, height, false, nullptr) != GIF_OK) {
        return false;
    }
    std::vector<GifByteType> line(static_cast<std::size_t>(width));
    for (int y = y1; y >= y0; --y) {
        for (int x = x0; x <= x1; ++x) {
            std::ptrdiff_t left = static_cast<std::ptrdiff_t>(x - x0) * block;
            std::fill_n(line.begin() + left, block, canvas.At(x, y));
        }
        for (int repeat = 0; repeat < block; ++repeat) {
            if (EGifPutLine(gif, line.data(), width) != GIF_OK) {
                return false;
            }
        }
    }
    return true;
}

// Asks viewers to play the frames again and again.
bool PutLoopForever(GifFileType* gif) {
    static constexpr GifByteType kApplication[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static constexpr GifByteType kLoopForever[] = {1, 0, 0};
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kApplication), kApplication) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof(kLoopForever), kLoopForever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Every numbered cell once: those the order lacks first, row by row, then the order's own.
std::vector<int> RevealOrder(const CellGrid& numbers, int xCells, int yCells,
                             std::span<const int> paintOrder) {
    const auto cellCount = static_cast<std::size_t>(xCells) * static_cast<std::size_t>(yCells);
    auto numberAt = [&](std::size_t index) {
        return numbers[index / static_cast<std::size_t>(xCells)][index % static_cast<std::size_t>(xCells)];
    };
    std::vector<bool> recorded(cellCount, false);
    std::vector<int> recordedOrder;
    recordedOrder.reserve(std::min(paintOrder.size(), cellCount));
    for (int index : paintOrder) {
        if (index < 0 || static_cast<std::size_t>(index) >= cellCount) {
            continue;
        }
        auto cell = static_cast<std::size_t>(index);
        if (recorded[cell] || numberAt(cell) == -1) {
            continue;
        }
        recorded[cell] = true;
        recordedOrder.push_back(index);
    }
    std::vector<int> order;
    order.reserve(cellCount);
    for (std::size_t cell = 0; cell < cellCount; ++cell) {
        if (!recorded[cell] && numberAt(cell) != -1) {
            order.push_back(static_cast<int>(cell));
        }
    }
    order.insert(order.end(), recordedOrder.begin(), recordedOrder.end());
    return order;
}

} // namespace

int ReplayGif::BlockSize(int xCells, int yCells, int imageSize) {
    int longest = std::max({xCells, yCells, 1});
    return std::max(imageSize / longest, 1);
}

std::optional<std::vector<std::uint8_t>> ReplayGif::Make(const PictureInformation& picture,
                                                         std::span<const int> paintOrder,
                                                         const ReplayGifSettings& settings) {
    if (!picture.LoadPictureFile() || picture.XCells() <= 0 || picture.YCells() <= 0) {
        Log::Error("[ReplayGif] Make: {} cannot be read; there is no replay", picture.Id());
        return std::nullopt;
    }
    const std::vector<Color>& colors = picture.Colors();
    ReplayPalette palette = ReplayPalette::Build(colors, 256);
    if (palette.entries.size() > kMaxGifColors) {
        // Fewer grey levels make room; the colours themselves are never changed.
        int greyLevels = kMaxGifColors - 1 - static_cast<int>(colors.size());
        palette = ReplayPalette::Build(colors, std::max(greyLevels, 1));
    }
    if (palette.entries.size() > kMaxGifColors) {
        Log::Error("[ReplayGif] Make: {} has {} colours; with white and grey a GIF holds at most {}",
                   picture.Id(), colors.size(), kMaxGifColors);
        return std::nullopt;
    }

    Canvas canvas;
    canvas.xCells = picture.XCells();
    canvas.yCells = picture.YCells();
    canvas.block = BlockSize(canvas.xCells, canvas.yCells, settings.imageSize);
    const CellGrid& numbers = picture.ColorNumbers();
    canvas.cells.assign(static_cast<std::size_t>(canvas.xCells) * static_cast<std::size_t>(canvas.yCells),
                        kWhiteEntry);
    for (int y = 0; y < canvas.yCells; ++y) {
        for (int x = 0; x < canvas.xCells; ++x) {
            int number = numbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)];
            if (number != -1) {
                canvas.At(x, y) = palette.greyEntry[static_cast<std::size_t>(number)];
            }
        }
    }
    std::vector<int> order = RevealOrder(numbers, canvas.xCells, canvas.yCells, paintOrder);

    int tableSize = 2;
    while (tableSize < static_cast<int>(palette.entries.size())) {
        tableSize *= 2;
    }
    ColorMapObject* table = GifMakeMapObject(tableSize, nullptr);
    if (table == nullptr) {
        Log::Error("[ReplayGif] Make: no memory for the colour table of {}", picture.Id());
        return std::nullopt;
    }
    for (std::size_t i = 0; i < palette.entries.size(); ++i) {
        table->Colors[i] = {static_cast<GifByteType>(palette.entries[i] >> 16),
                            static_cast<GifByteType>(palette.entries[i] >> 8),
                            static_cast<GifByteType>(palette.entries[i])};
    }

    std::vector<std::uint8_t> out;
    GifWriter writer(out);
    bool written = writer.gif != nullptr;
    if (written) {
        EGifSetGifVersion(writer.gif, true);
        written = EGifPutScreenDesc(writer.gif, canvas.xCells * canvas.block, canvas.yCells * canvas.block, 8,
                                    kWhiteEntry, table) == GIF_OK &&
                  PutLoopForever(writer.gif);
    }
    GifFreeMapObject(table);

    // The grey start image, then as many batches as the frames allow, the last ending the order.
    const auto cellsToReveal = static_cast<std::int64_t>(order.size());
    const std::int64_t fills = std::min<std::int64_t>(std::max(settings.maxFrames, 2) - 1, cellsToReveal);
    auto delayOf = [&](std::int64_t frame) {
        return frame == fills ? settings.lastFrameCentiseconds : settings.frameCentiseconds;
    };
    written = written && PutFrame(writer.gif, canvas, 0, 0, canvas.xCells - 1, canvas.yCells - 1, delayOf(0));
    std::int64_t revealed = 0;
    for (std::int64_t frame = 1; written && frame <= fills; ++frame) {
        std::int64_t end = frame * cellsToReveal / fills;
        int x0 = canvas.xCells, y0 = canvas.yCells, x1 = -1, y1 = -1;
        for (; revealed < end; ++revealed) {
            int index = order[static_cast<std::size_t>(revealed)];
            int x = index % canvas.xCells;
            int y = index / canvas.xCells;
            canvas.At(x, y) = palette.colorEntry[static_cast<std::size_t>(
                numbers[static_cast<std::size_t>(y)][static_cast<std::size_t>(x)])];
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
        written = PutFrame(writer.gif, canvas, x0, y0, x1, y1, delayOf(frame));
    }
    written = written && writer.Close();
    if (!written) {
        Log::Error("[ReplayGif] Make: the GIF of {} could not be encoded", picture.Id());
        return std::nullopt;
    }
    return out;
}

} // namespace Tovan::Hueset
