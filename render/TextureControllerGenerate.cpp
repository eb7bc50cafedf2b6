// The texture builders: one pass over the grid each, writing texels straight into the pixel
// buffer and uploading once.
#include "platform/core/Log.h"
#include "render/TextureController.h"

#include <optional>
#include <string_view>

namespace Tovan::Hueset {

namespace {

// Turns a parsed picture into point-filtered textures with one texel per cell, the cell (x, y)
// landing at index x + y * width. Each builder first goes through ViewOf, which loads the picture
// and collects its grids and palette, then names its texture with NewTexture and fills it. Colours
// that depend only on the palette are worked out beforehand with PerColor and looked up by cell
// number. The progress grid reaches the texels only through State, which sorts a cell into one of
// these four cases. When the picture can't be loaded, a builder returns null, or an empty list for
// the set of overlays.
enum class CellState { Blank, Untouched, Correct, Wrong };

// What the builders need of a parsed picture, with the progress grid only when it matches the
// picture's shape (painting writes single cells in place, so a grid of another shape is a bug
// elsewhere and is drawn as no progress rather than read out of bounds).
struct PictureView {
    int width = 0;
    int height = 0;
    // These pointers borrow the picture's own grids and palette, so a view may not outlive the
    // picture it was made from.
    const CellGrid* numbers = nullptr;
    const std::vector<Color>* colors = nullptr;
    const CellGrid* progress = nullptr;

    // Rows come first, so y picks the row and x the cell in it. There is no bounds check; callers
    // stay within width and height.
    int Number(int x, int y) const { return (*numbers)[Index(y)][Index(x)]; }

    // The state of cell (x, y); `painted` receives the palette index of a wrongly painted cell.
    CellState State(int x, int y, int& painted) const {
        // `painted` is written only for Wrong, so callers start it at 0 and read it only in that
        // case.
        int number = Number(x, y);
        if (number == -1) {
            return CellState::Blank;
        }
        if (progress == nullptr) {
            return CellState::Untouched;
        }
        int state = (*progress)[Index(y)][Index(x)];
        if (state == -1) {
            return CellState::Correct;
        }
        // A progress value equal to the cell's own number means not painted yet, and one outside
        // the palette is treated the same way, which keeps later palette lookups in range. With
        // five colours and a cell numbered 2, progress -1 is Correct, 2 and 7 are Untouched, and 4
        // is Wrong with `painted` set to 4.
        if (state == number || state < 0 || state >= static_cast<int>(colors->size())) {
            return CellState::Untouched;
        }
        painted = state;
        return CellState::Wrong;
    }

    // The index has to be a palette index. A blank cell's -1 would turn into a huge unsigned value
    // in Index, so callers rule out blanks first.
    const Color& ColorOf(int index) const { return (*colors)[Index(index)]; }

    static std::size_t Index(int value) { return static_cast<std::size_t>(value); }
};

// Loads the picture before reading its size, grids or palette. `builder` serves only to tell in
// the log which texture was asked for.
std::optional<PictureView> ViewOf(const PictureInformation& picture, std::string_view builder) {
    if (!picture.LoadPictureFile()) {
        Log::Error("[TextureController] {}: The picture {} could not be read; no texture is built.", builder,
                   picture.Id());
        return std::nullopt;
    }
    // `progress` is left at its default null here, which State reads as nothing painted.
    PictureView view{picture.XCells(), picture.YCells(), &picture.ColorNumbers(), &picture.Colors()};
    if (picture.HasProgress()) {
        const CellGrid& progress = picture.Progress();
        // The row count is compared first, then each row's length until one differs. A picture 4
        // wide and 3 high needs exactly 3 rows of 4 values.
        bool fits = progress.size() == static_cast<std::size_t>(view.height);
        for (std::size_t y = 0; fits && y < progress.size(); ++y) {
            fits = progress[y].size() == static_cast<std::size_t>(view.width);
        }
        view.progress = fits ? &progress : nullptr;
    }
    return view;
}

TexturePtr NewTexture(const PictureView& view, const PictureInformation& picture, std::string_view kind) {
    // Point filtering keeps the cells as hard-edged squares when the small texture is drawn
    // enlarged.
    auto texture = std::make_shared<Texture>(view.width, view.height, FilterMode::Point);
    texture->SetName(fmt::format("{}_{}", picture.Id(), kind));
    return texture;
}

// Runs `texel(x, y) -> Color32` over every cell in row order, then uploads once.
template <typename TexelFunction>
void WriteTexels32(Texture& texture, const PictureView& view, TexelFunction texel) {
    std::vector<Color32>& pixels = texture.MutablePixels();
    for (int y = 0; y < view.height; ++y) {
        // The buffer is row-major: with a width of 4, row 2 starts at texel 8.
        Color32* row = pixels.data() + PictureView::Index(y * view.width);
        for (int x = 0; x < view.width; ++x) {
            row[x] = texel(x, y);
        }
    }
    texture.MarkAllChanged();
    texture.Apply();
}

// The same for `texel(x, y) -> Color`.
template <typename TexelFunction>
void WriteTexels(Texture& texture, const PictureView& view, TexelFunction texel) {
    WriteTexels32(texture, view, [&](int x, int y) { return texel(x, y).ToColor32(); });
}

// Each palette colour's texel, worked out once rather than once per cell.
template <typename ColorFunction>
std::vector<Color32> PerColor(const PictureView& view, ColorFunction colorOf) {
    std::vector<Color32> texels;
    // The result keeps the palette's order, so a cell number indexes it directly.
    texels.reserve(view.colors->size());
    for (const Color& color : *view.colors) {
        texels.push_back(colorOf(color).ToColor32());
    }
    return texels;
}

} // namespace

float TextureController::GrayscaleValue(const Color& color, float alpha) {
    float luma = 0.299f * color.r + 0.587f * color.g + 0.114f * color.b;
    return luma + (1 - alpha) * (1 - luma);
}

// Without includeProgressColors every numbered cell is grey, whatever has been painted. With it,
// correct cells show their own colour and wrong ones a blend.
TexturePtr TextureController::GenerateGrayscaleTexture(const PictureInformation& picture, float alpha,
                                                       bool includeProgressColors) {
    auto view = ViewOf(picture, "GenerateGrayscaleTexture");
    if (!view) {
        return nullptr;
    }
    TexturePtr texture = NewTexture(*view, picture, "grayscale");
    const std::vector<Color32> grey = PerColor(*view, [&](const Color& own) {
        float g = GrayscaleValue(own, alpha);
        return Color(g, g, g, 1);
    });
    const std::vector<Color32> own = PerColor(*view, [](const Color& color) { return color; });
    // A blank cell counts as white, which lightening leaves white; it stays see-through.
    const Color32 blank = Color(1, 1, 1, 0).ToColor32();
    // The lambda has no declared return type, so every branch has to yield a Color32; that is why
    // the blend below converts before returning.
    WriteTexels32(*texture, *view, [&](int x, int y) {
        int painted = 0;
        CellState state = view->State(x, y, painted);
        if (state == CellState::Blank) {
            return blank;
        }
        // This comes after the blank check because -1 is no index into the palette tables.
        std::size_t number = PictureView::Index(view->Number(x, y));
        if (includeProgressColors && state == CellState::Correct) {
            return own[number];
        }
        // A wrong cell is the average of the colour painted and the grey of the cell's own number,
        // so both stay recognisable. Red painted over a grey of 0.6 gives (0.8, 0.3, 0.3). It
        // depends on a pair of colours, so it is worked out per cell instead of coming from a
        // table.
        if (includeProgressColors && state == CellState::Wrong) {
            float g = GrayscaleValue(view->ColorOf(view->Number(x, y)), alpha);
            const Color& wrong = view->ColorOf(painted);
            return Color((wrong.r + g) / 2, (wrong.g + g) / 2, (wrong.b + g) / 2, 1).ToColor32();
        }
        return grey[number];
    });
    return texture;
}

// Shows only what the player has painted. Without a usable progress grid the texture is clear
// throughout.
TexturePtr TextureController::GenerateColoredTexture(const PictureInformation& picture,
                                                     float incorrectColorAlpha) {
    auto view = ViewOf(picture, "GenerateColoredTexture");
    if (!view) {
        return nullptr;
    }
    TexturePtr texture = NewTexture(*view, picture, "colored");
    const std::vector<Color32> correct = PerColor(*view, [](const Color& color) { return color; });
    // The table is indexed by the colour that was painted, not by the cell's number, so a mistake
    // appears as the player made it, with incorrectColorAlpha as its opacity.
    const std::vector<Color32> wrong =
        PerColor(*view, [&](const Color& color) { return color.WithAlpha(incorrectColorAlpha); });
    const Color32 clear = Color::Clear().ToColor32();
    WriteTexels32(*texture, *view, [&](int x, int y) {
        int painted = 0;
        switch (view->State(x, y, painted)) {
        case CellState::Correct:
            return correct[PictureView::Index(view->Number(x, y))];
        case CellState::Wrong:
            return wrong[PictureView::Index(painted)];
        // Blank and Untouched cells both end up here.
        default:
            return clear;
        }
    });
    return texture;
}

// The overlay at position i belongs to palette colour i. A colour that no cell uses still gets a
// fully transparent overlay, so the positions keep matching the palette.
std::vector<TexturePtr> TextureController::GenerateSelectionOverlayTextures(const PictureInformation& picture,
                                                                            float selectionAlpha) {
    std::vector<TexturePtr> overlays;
    auto view = ViewOf(picture, "GenerateSelectionOverlayTextures");
    if (!view) {
        return overlays;
    }
    overlays.reserve(view->colors->size());
    for (std::size_t i = 0; i < view->colors->size(); ++i) {
        overlays.push_back(NewTexture(*view, picture, fmt::format("selection_{}", i)));
    }
    // New textures are transparent black already, so one pass that marks each cell in the overlay
    // of its own number sets every texel of every overlay.
    const Color32 marked = Color(0, 0, 0, selectionAlpha).ToColor32();
    for (int y = 0; y < view->height; ++y) {
        for (int x = 0; x < view->width; ++x) {
            int number = view->Number(x, y);
            // Blank cells belong to no overlay, and -1 could not index the list. With a width of
            // 4, cell (1, 2) numbered 3 sets texel 9 of overlay 3.
            if (number != -1) {
                overlays[PictureView::Index(number)]
                    ->MutablePixels()[PictureView::Index(x + y * view->width)] = marked;
            }
        }
    }
    // The pass above jumps between overlays from cell to cell, so each is uploaded only once the
    // whole grid is done.
    for (const TexturePtr& overlay : overlays) {
        overlay->MarkAllChanged();
        overlay->Apply();
    }
    return overlays;
}

TexturePtr TextureController::GenerateSelectionOverlayTexture(const PictureInformation& picture,
                                                              int colorIndex, float selectionAlpha) {
    auto view = ViewOf(picture, "GenerateSelectionOverlayTexture");
    if (!view) {
        return nullptr;
    }
    // The palette size is known only once ViewOf has loaded the picture, so the check comes here.
    // It also rejects -1, which would otherwise match the blank cells below.
    if (colorIndex < 0 || colorIndex >= static_cast<int>(view->colors->size())) {
        Log::Error(
            "[TextureController] GenerateSelectionOverlayTexture: colour {} is not in the palette of {}",
            colorIndex, picture.Id());
        return nullptr;
    }
    TexturePtr overlay = NewTexture(*view, picture, fmt::format("selection_{}", colorIndex));
    const Color32 marked = Color(0, 0, 0, selectionAlpha).ToColor32();
    std::vector<Color32>& pixels = overlay->MutablePixels();
    for (int y = 0; y < view->height; ++y) {
        const std::vector<int>& row = (*view->numbers)[PictureView::Index(y)];
        Color32* out = pixels.data() + PictureView::Index(y * view->width);
        for (int x = 0; x < view->width; ++x) {
            // Only matching cells are written; the others keep the transparent black a new texture
            // starts with.
            if (row[PictureView::Index(x)] == colorIndex) {
                out[x] = marked;
            }
        }
    }
    overlay->MarkAllChanged();
    overlay->Apply();
    return overlay;
}

// Blank cells become clear and numbered ones white. Null has two meanings here: the picture could
// not be loaded, or it has no blank cells and needs no mask.
TexturePtr TextureController::GenerateMask(const PictureInformation& picture) {
    auto view = ViewOf(picture, "GenerateMask");
    if (!view || !picture.HasBlankCells()) {
        return nullptr;
    }
    TexturePtr texture = NewTexture(*view, picture, "mask");
    WriteTexels(*texture, *view,
                [&](int x, int y) { return view->Number(x, y) == -1 ? Color::Clear() : Color::White(); });
    return texture;
}

// Draws every numbered cell in its palette colour, regardless of progress.
TexturePtr TextureController::GenerateCompleteTexture(const PictureInformation& picture) {
    auto view = ViewOf(picture, "GenerateCompleteTexture");
    if (!view) {
        return nullptr;
    }
    TexturePtr texture = NewTexture(*view, picture, "completed");
    WriteTexels(*texture, *view, [&](int x, int y) {
        int number = view->Number(x, y);
        // The blank test has to come before ColorOf, which does not check its index.
        return number == -1 ? Color::Clear() : view->ColorOf(number);
    });
    return texture;
}

} // namespace Tovan::Hueset
