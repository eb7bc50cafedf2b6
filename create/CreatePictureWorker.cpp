// The photo-to-palette conversion: grouping by quantised colour and closest-pair reduction.
#include "create/CreatePictureWorker.h"

#include "create/TextureUtilities.h"
#include "platform/core/Log.h"

#include <cmath>
#include <limits>

namespace Tovan::Hueset {

// Stop comes first so that the run ends at the next pass instead of converting to the end while
// Join waits. Both belong in this destructor, because the members DoWork uses are gone by the time
// the base class is destroyed.
CreatePictureWorker::~CreatePictureWorker() {
    Stop();
    Join();
}

void CreatePictureWorker::Begin() {}

// Called once per pass, with stage and running carrying the state from one call to the next. The
// first call checks the inputs and groups; later calls only merge.
void CreatePictureWorker::DoWork() {
    if (stage == Stage::Reducing) {
        if (ReduceSome(running, MaxPaletteSize, MinPaletteDiff, kMergesPerPass)) {
            // The output is stored before Stop, because readers take a stopped worker as the sign
            // that it can be read.
            OutPaletteItems = running.Items();
            Stop();
        }
        return;
    }
    if (MaxPaletteSize < 1) {
        Tovan::Log::Error("[CreatePictureWorker] DoWork: MaxPaletteSize {} is below 1; nothing is converted.",
                          MaxPaletteSize);
        Stop();
        return;
    }
    if (!HasValidImage()) {
        Stop();
        return;
    }
    running = Group();
    stage = Stage::Reducing;
}

bool CreatePictureWorker::HasValidImage() const {
    // The sides are tested first, since a negative one would turn into a huge size_t. The casts
    // keep the product out of int, which 50000 x 50000 would overflow. Surplus pixels are
    // accepted.
    if (InTextureWidth < 1 || InTextureHeight < 1 ||
        InTexture.size() < static_cast<size_t>(InTextureWidth) * static_cast<size_t>(InTextureHeight)) {
        Tovan::Log::Error("[CreatePictureWorker] Process: {} pixels do not make a {} x {} image.",
                          InTexture.size(), InTextureWidth, InTextureHeight);
        return false;
    }
    return true;
}

CreatePictureWorker::PaletteInfo CreatePictureWorker::Process() const {
    if (!HasValidImage()) {
        return {};
    }
    PaletteInfo info = Group();
    ReducePalette(info, MaxPaletteSize, MinPaletteDiff);
    return info;
}

CreatePictureWorker::PaletteInfo CreatePictureWorker::Group() const {
    PaletteInfo info;
    // Quantised colours have 4096 possible values, so a table finds each pixel's record at once.
    std::vector<int> slotOfLevel(16 * 16 * 16, -1);
    // Multiplying back by 255 may land just beside the whole number, so it is rounded before the
    // shift: 47.99999 must give 48 and level 3, not 47 and level 2.
    const auto level = [](float channel) { return static_cast<int>(std::lround(channel * 255.0f)) >> 4; };
    // Column by column, each from row 0 up. This order decides which colour gets which slot and
    // how cells are chained, so swapping the loops would renumber the palette.
    for (int x = 0; x < InTextureWidth; ++x) {
        for (int y = 0; y < InTextureHeight; ++y) {
            const Tovan::Color color =
                Quantize(InTexture[static_cast<size_t>(GetIndex(x, y, InTextureWidth))]);
            // Levels 3, 0 and 15 give (3 * 16 + 0) * 16 + 15 = 783.
            const int levels = (level(color.r) * 16 + level(color.g)) * 16 + level(color.b);
            const auto key = static_cast<size_t>(levels);
            if (slotOfLevel[key] >= 0) {
                info.AppendCell(slotOfLevel[key], x, y);
            } else {
                slotOfLevel[key] = info.AddUnmet(color, x, y);
            }
        }
    }
    // AddUnmet skips the search for nearest records; this does it for all colours at once, and the
    // merging depends on it.
    info.MeetAll();
    return info;
}

void CreatePictureWorker::AddPaletteItem(PaletteInfo& paletteInfo, const PaletteItem& paletteItemToAdd) {
    paletteInfo.Add(paletteItemToAdd);
}

void CreatePictureWorker::MergePaletteItems(PaletteInfo& paletteInfo, int slot1, int slot2) {
    paletteInfo.Merge(slot1, slot2);
}

void CreatePictureWorker::ReducePalette(PaletteInfo& paletteInfo, int maxPaletteSize, float minPaletteDiff) {
    while (!ReduceSome(paletteInfo, maxPaletteSize, minPaletteDiff, std::numeric_limits<int>::max())) {
    }
}

bool CreatePictureWorker::ReduceSome(PaletteInfo& paletteInfo, int maxPaletteSize, float minPaletteDiff,
                                     int merges) {
    for (int merged = 0; merged < merges; ++merged) {
        const int records = paletteInfo.Count();
        // Above the cap, pairs merge at any distance; at or below it, only pairs strictly nearer
        // than minPaletteDiff do. Testing for fewer than 2 records first avoids asking for the
        // distance of a pair that cannot exist.
        if (records <= maxPaletteSize && (minPaletteDiff == 0 || records < 2 ||
                                          !(paletteInfo.ClosestPaletteItemDiff() < minPaletteDiff))) {
            return true;
        }
        const std::optional<std::pair<int, int>> pair = paletteInfo.ClosestPair();
        if (!pair) {
            // Only a cap below 1 asks for a merge of a single record.
            Tovan::Log::Error("[CreatePictureWorker] ReducePalette: {} records and no pair to merge.",
                              records);
            return true;
        }
        // Logged before the merge, which replaces the closest pair and its distance.
        Tovan::Log::Info("{}", TextureUtilities::FormatFloat(paletteInfo.ClosestPaletteItemDiff()));
        paletteInfo.Merge(pair->first, pair->second);
    }
    return false;
}

int CreatePictureWorker::GetIndex(int x, int y, int size) {
    return x + y * size;
}

Tovan::Color CreatePictureWorker::Quantize(const Tovan::Color& color) {
    const auto quantize = [](float channel) {
        // NaN fails the first comparison and so becomes 0.
        const float clamped = channel >= 0 ? (channel <= 1 ? channel : 1.0f) : 0.0f;
        // Clearing the low four bits rounds down to a multiple of 16: 0.5 gives 127, then 112.
        const int steps = static_cast<int>(std::floor(clamped * 255.0f)) & ~15;
        return static_cast<float>(steps) / 255.0f;
    };
    return {quantize(color.r), quantize(color.g), quantize(color.b), 1};
}

} // namespace Tovan::Hueset
