// The conversion of a square pixel array into a palette picture, run once on a thread of its own.
#pragma once

#include "create/PaletteInfo.h"
#include "create/PaletteItem.h"
#include "create/Worker.h"
#include "platform/core/Color.h"

#include <optional>
#include <vector>

namespace Tovan::Hueset {

// Groups the pixels by quantised colour (16 levels per channel), then merges the closest pair of
// colours again and again, each fold weighted by cell counts, until no more than MaxPaletteSize
// colours remain and no two are closer than MinPaletteDiff. Each merge writes its distance to the
// log, the number alone on a line. The run goes in short passes (the grouping, then a few dozen
// merges each), so that it can also run in slices on the main thread; the result is the same
// either way. A stop requested before the last pass ends the run without output.
//
// Set the inputs before the worker starts and do not touch them after; read OutPaletteItems once
// Stopped() reads true.
class CreatePictureWorker : public Tovan::Worker {
public:
    using PaletteInfo = Tovan::Hueset::PaletteInfo;

    // --- Inputs ---------------------------------------------------------------------------------

    // The pixels, row-major with the bottom row first: column x of row y is element
    // x + y * InTextureWidth.
    std::vector<Tovan::Color> InTexture;
    int InTextureWidth = 0;
    int InTextureHeight = 0;
    // The most colours the palette may keep; at least 1.
    int MaxPaletteSize = 50;
    // The RGB distance below which the two closest colours are still merged; 0 leaves only the cap.
    float MinPaletteDiff = 0.1f;

    // --- Output ---------------------------------------------------------------------------------

    // The palette in map order, its positions the colour numbers of the picture; each item holds its
    // cells in the order they joined it. Unset until the run has ended, and after a run that failed
    // or was refused for bad inputs.
    std::optional<std::vector<PaletteItem>> OutPaletteItems;

    explicit CreatePictureWorker(WorkerMode mode = PlatformMode()) : Worker(mode) {}
    // Waits for a started run to end, since the run reads the worker's own members.
    ~CreatePictureWorker() override;

    // Does nothing.
    void Begin() override;
    // One pass of the conversion: the grouping first, then some of the merges, and with the last
    // the output in map order and a stop. Inputs that do not describe a non-empty image, or a
    // MaxPaletteSize below 1, are logged and leave no output.
    void DoWork() override;

    // Groups and reduces the input pixels. Inputs that do not describe a non-empty image give an
    // empty palette (logged).
    PaletteInfo Process() const;

    // Adds an item to the palette (see PaletteInfo::Add).
    static void AddPaletteItem(PaletteInfo& paletteInfo, const PaletteItem& paletteItemToAdd);
    // Folds the records of two slots into one (see PaletteInfo::Merge).
    static void MergePaletteItems(PaletteInfo& paletteInfo, int slot1, int slot2);
    // Merges closest pairs while more than maxPaletteSize records remain, and then while the closest
    // pair is nearer than minPaletteDiff (unless that is 0); logs each merge's distance.
    static void ReducePalette(PaletteInfo& paletteInfo, int maxPaletteSize, float minPaletteDiff);

    // x + y * size.
    static int GetIndex(int x, int y, int size);
    // The colour a pixel is grouped under: each of red, green and blue cut to the sixteen levels
    // k * 16 / 255 (white becomes 240 / 255), alpha 1. Channels are clamped to 0..1 first, NaN to 0.
    static Tovan::Color Quantize(const Tovan::Color& color);

private:
    // Merges done by one pass: a fraction of a millisecond.
    static constexpr int kMergesPerPass = 64;

    bool HasValidImage() const;
    // The records of the quantised colours, every one met; the first half of Process.
    PaletteInfo Group() const;
    // At most `merges` of ReducePalette's merges; true once no more are due.
    static bool ReduceSome(PaletteInfo& paletteInfo, int maxPaletteSize, float minPaletteDiff, int merges);

    enum class Stage { Grouping, Reducing };
    Stage stage = Stage::Grouping;
    // The palette being reduced, between passes.
    PaletteInfo running;
};

} // namespace Tovan::Hueset
